#include "TScrollBar.h"
#include "WebNative.h"

#include <emscripten.h>

// clang-format off
// A vertical or horizontal slider drawn as a scroll bar: arrows at both ends, a trough and a thumb
// of fixed size. Keys, arrows, the trough and the dragged thumb report what the user asked for; the
// thumb moves only when C++ shows the new state. Over it lies a native range input, unseen and
// passed by the pointer, which takes the focus: assistive technology sets a value only on a native
// slider, and the value it sets arrives as the track of the thumb.
EM_JS(int, PageNewScrollBar, (int form, void* target), {
    // Must match TScrollCode.
    var LineUp = 0, LineDown = 1, PageUp = 2, PageDown = 3, Top = 4, Bottom = 5, Track = 6;
    var id = WebPage.NewControl(form, 'div', 'scrollbar');
    var bar = WebPage.get(id);
    var less = document.createElement('div'), more = document.createElement('div');
    var thumb = document.createElement('div');
    var range = document.createElement('input');
    less.className = 'arrow less';
    more.className = 'arrow more';
    thumb.className = 'thumb';
    range.type = 'range';
    range.tabIndex = -1;
    bar.appendChild(less);
    bar.appendChild(thumb);
    bar.appendChild(more);
    bar.appendChild(range);
    var q = {state: {vertical: true, min: 0, max: 100, position: 0}, thumb: thumb, drag: null,
             repeat: null, focusable: range};
    bar.q = q;
    function Layout() {
      var s = q.state;
      // From the bounds, not the layout, which a hidden window does not have.
      var width = parseFloat(bar.style.width) || 0, height = parseFloat(bar.style.height) || 0;
      var length = s.vertical ? height : width;
      var side = s.vertical ? width : height;
      var room = Math.max(0, length - 3 * side);
      var offset = side + (s.max > s.min ? Math.round((s.position - s.min) * room / (s.max - s.min)) : 0);
      thumb.style.left = (s.vertical ? 0 : offset) + 'px';
      thumb.style.top = (s.vertical ? offset : 0) + 'px';
      thumb.style.width = (s.vertical ? width : side) + 'px';
      thumb.style.height = (s.vertical ? side : height) + 'px';
      return {side: side, room: room, offset: offset, length: length};
    }
    q.placed = Layout;
    q.show = function (s) {
      q.state = s;
      bar.classList.toggle('vertical', s.vertical);
      range.setAttribute('aria-orientation', s.vertical ? 'vertical' : 'horizontal');
      range.min = s.min;
      range.max = s.max;
      range.value = s.position;
      Layout();
    };
    // The value a client set: the control goes on showing the program's position until the
    // program has taken the new one, as it does for a dragged thumb.
    function Set() {
      var asked = Number(range.value);
      range.value = q.state.position;
      if (asked !== q.state.position) WebPage.send(target, WebPage.Kind.Scroll, Track, asked);
    }
    range.addEventListener('input', Set);
    range.addEventListener('change', Set);
    var keys = {ArrowUp: LineUp, ArrowLeft: LineUp, ArrowDown: LineDown, ArrowRight: LineDown,
                PageUp: PageUp, PageDown: PageDown, Home: Top, End: Bottom};
    bar.addEventListener('keydown', function (event) {
      if (!(event.key in keys) || event.altKey || event.ctrlKey) return;
      event.preventDefault();
      WebPage.send(target, WebPage.Kind.Scroll, keys[event.key]);
    });
    // Where the pointer is along the bar, in the bar's own pixels also where its window is shown
    // scaled down.
    function Along(event) {
      var box = bar.getBoundingClientRect();
      var length = parseFloat(q.state.vertical ? bar.style.height : bar.style.width) || 1;
      return q.state.vertical ? (event.clientY - box.top) * length / box.height
                              : (event.clientX - box.left) * length / box.width;
    }
    function StopRepeat() {
      clearTimeout(q.repeat);
      q.repeat = null;
    }
    // An arrow or the trough held down repeats its step, as a scroll bar does, and stops once the
    // thumb has reached the pointer.
    function Repeat(code, pointer) {
      var at = Layout();
      if (code === PageUp && pointer >= at.offset) return StopRepeat();
      if (code === PageDown && pointer < at.offset + at.side) return StopRepeat();
      WebPage.send(target, WebPage.Kind.Scroll, code);
      q.repeat = setTimeout(function () { Repeat(code, pointer); }, q.repeat ? 50 : 400);
    }
    bar.addEventListener('pointerdown', function (event) {
      if (event.button !== 0) return;
      event.preventDefault();
      range.focus();
      bar.setPointerCapture(event.pointerId);
      // By the place along the bar rather than the element hit: a finger may land beside the
      // narrow bar, in the wider area that takes it.
      var at = Layout(), pointer = Along(event);
      if (pointer < at.side) {
        Repeat(LineUp, pointer);
      } else if (pointer >= at.length - at.side) {
        Repeat(LineDown, pointer);
      } else if (pointer >= at.offset && pointer < at.offset + at.side) {
        q.drag = {grab: pointer - at.offset};
      } else {
        Repeat(pointer < at.offset ? PageUp : PageDown, pointer);
      }
    });
    bar.addEventListener('pointermove', function (event) {
      if (!q.drag) return;
      var s = q.state, at = Layout();
      var along = Along(event) - q.drag.grab - at.side;
      var position = at.room > 0 ? s.min + Math.round(along * (s.max - s.min) / at.room) : s.min;
      position = Math.min(s.max, Math.max(s.min, position));
      if (position !== s.position) WebPage.send(target, WebPage.Kind.Scroll, Track, position);
    });
    function Release() {
      q.drag = null;
      StopRepeat();
    }
    bar.addEventListener('pointerup', Release);
    bar.addEventListener('pointercancel', Release);
    bar.addEventListener('lostpointercapture', Release);
    return id;
});
EM_JS(void, PageShowScrollBar, (int bar, int vertical, int min, int max, int position), {
    WebPage.get(bar).q.show({vertical: !!vertical, min: min, max: max, position: position});
});
// clang-format on

namespace {

// A slider drawn as a scroll bar. The page reports each key, arrow, trough press and thumb drag,
// and moves the thumb only to the position the bar settles on.
class WebScrollBar : public WebControl<TNativeScrollBar> {
public:
    WebScrollBar(TForm& owner, TScrollBar& bar) : bar(bar) {
        element = PageNewScrollBar(ElementOf(owner), Target());
    }

    void Show(const TScrollBarState& state) override {
        PageShowScrollBar(element, state.Vertical, state.Min, state.Max, state.Position);
    }

    int Handle(WebEventKind event, int code, int track) override {
        if (event == WebEventKind::Scroll)
            bar.Scroll(TScrollCode(code), track);
        return 0;
    }

private:
    TScrollBar& bar;
};

} // namespace

std::unique_ptr<TNativeScrollBar> NewNativeScrollBar(TForm& owner, TScrollBar& bar) {
    return std::make_unique<WebScrollBar>(owner, bar);
}
