// The page's side of the browser backend: the DOM elements that stand for windows and controls,
// kept by number for the C++ side, and the user's input, which goes back to C++ through
// _WebEvent(target, kind, a, b). Only what the browser must do in script lives here; every rule
// of what the input does lives in C++.
var WebPage = (function () {
  // Must match TWebEvent in WebNative.h.
  var Kind = {Click: 1, Scroll: 2, Select: 3, Close: 4, Key: 5, Popup: 6, Paint: 7, Timer: 8,
              BoxClosed: 9, Wheel: 10, LeaveFullScreen: 11};
  // Must match TScrollCode.
  var LineUp = 0, LineDown = 1, PageUp = 2, PageDown = 3, Top = 4, Bottom = 5, Track = 6;

  var elements = [null];
  function add(element) { elements.push(element); return elements.length - 1; }
  function get(id) { return elements[id]; }
  function send(target, kind, a, b) { return _WebEvent(target, kind, a || 0, b || 0); }

  var desk = null;
  function Desk() {
    if (!desk) desk = document.getElementById('desk');
    return desk;
  }
  var topZ = 1;
  var forms = [];

  // A window: a frame with its caption, and the client area the controls sit on.
  function NewForm(target, main) {
    var frame = document.createElement('section');
    frame.className = 'window';
    frame.hidden = true;
    frame.setAttribute('role', main ? 'region' : 'dialog');
    var bar = document.createElement('div');
    bar.className = 'caption';
    bar.id = 'caption' + elements.length;
    frame.setAttribute('aria-labelledby', bar.id);
    var title = document.createElement('span');
    bar.appendChild(title);
    // A page cannot close itself; only the other windows have a close box.
    if (!main) {
      var close = document.createElement('button');
      close.type = 'button';
      close.className = 'close';
      close.textContent = '\u00d7';
      close.setAttribute('aria-label', 'Schließen');
      close.tabIndex = -1;
      close.addEventListener('click', function () { send(target, Kind.Close); });
      bar.appendChild(close);
    }
    var client = document.createElement('div');
    client.className = 'client';
    var extent = document.createElement('div');
    extent.className = 'extent';
    client.appendChild(extent);
    frame.appendChild(bar);
    frame.appendChild(client);
    var tools = document.createElement('div');
    tools.className = 'tools';
    frame.appendChild(tools);
    // Full screen hides the caption and the buttons under the window; a finger still needs a way
    // back where no F11 is.
    var leave = document.createElement('button');
    leave.type = 'button';
    leave.className = 'leave-full';
    leave.textContent = 'Vollbild beenden';
    leave.addEventListener('click', function () { send(target, Kind.LeaveFullScreen); });
    frame.appendChild(leave);
    // The page's own control for the teacher's pictures goes under the main window.
    var pictures = main && document.getElementById('pictures');
    if (pictures) tools.appendChild(pictures);
    frame.q = {target: target, main: main, title: title, extent: extent, tools: tools,
               stops: [], last: null, shortcuts: []};
    frame.addEventListener('focusin', function (event) {
      if (event.target.closest('.extent') === extent) frame.q.last = event.target;
      Raise(frame);
    });
    frame.addEventListener('pointerdown', function () { Raise(frame); });
    // Ctrl with the wheel, and a touchpad's pinch, zoom the window rather than the page; a notch
    // of 100 CSS pixels counts as the 120 units of a desktop's notch.
    frame.addEventListener('wheel', function (event) {
      var shift = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
      var units = Math.round(-event.deltaY * (event.deltaMode ? 40 : 1.2));
      if (send(target, Kind.Wheel, units, shift)) event.preventDefault();
    }, {passive: false});
    client.addEventListener('contextmenu', function (event) {
      if (event.target.closest('button, .scrollbar, select')) return;
      if (send(target, Kind.Popup, Math.round(event.pageX), Math.round(event.pageY)))
        event.preventDefault();
    });
    Desk().appendChild(frame);
    forms.push(frame);
    return add(frame);
  }
  function Raise(frame) {
    if (frame.style.zIndex != topZ) frame.style.zIndex = ++topZ;
  }
  function SetFormCaption(id, text) {
    get(id).q.title.textContent = text;
    if (get(id).q.main) document.title = text;
  }
  // The main window sits centred at the top of the page; another window keeps the offset from it
  // that the two were designed with, but stays on the page. A window wider than the page, on a
  // phone say, is shown scaled down to the page's width, its shape kept; the user can still
  // pinch to look closer.
  function PlaceForm(id, left, top, width, height) {
    var frame = get(id);
    frame.q.designed = {left: left, top: top};
    frame.q.unzoomedWidth = width;
    frame.style.width = width + 'px';
    frame.style.height = height + 'px';
    PositionForms();
  }
  // The client area at width x height: the frame's borders (4 px) and caption (22 px) around it,
  // as shell.html draws them.
  function FitClient(id, width, height) {
    var frame = get(id);
    // A window that sizes itself does so first when it is made, at 100 %.
    if (!frame.q.fitted) frame.q.unzoomedWidth = width + 2 * 4;
    frame.q.fitted = true;
    frame.style.width = (width + 2 * 4) + 'px';
    frame.style.height = (height + 22 + 2 * 4) + 'px';
    PositionForms();
  }
  function ClientSize(id) {
    var client = get(id).querySelector('.client');
    return client.clientWidth * 65536 + client.clientHeight;
  }
  function SetFullScreen(id, on) {
    get(id).classList.toggle('full', on);
    PositionForms();
  }
  // Only the designed size is fitted to the page: a zoom still enlarges the window beyond it.
  function FitScale(frame) {
    if (frame.classList.contains('full') || !frame.q.unzoomedWidth) return 1;
    return Math.min(1, Desk().clientWidth / frame.q.unzoomedWidth);
  }
  function PositionForms() {
    var main = forms.find(function (f) { return f.q.main; });
    if (!main || !main.q.designed) return;
    var room = Desk().clientWidth;
    var mainScale = FitScale(main);
    var mainLeft = Math.max(0, Math.floor((room - main.offsetWidth * mainScale) / 2));
    forms.forEach(function (frame) {
      if (!frame.q.designed) return;
      var scale = frame === main ? mainScale : FitScale(frame);
      frame.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
      frame.style.setProperty('--fit', scale);
      // The buttons under a window keep a finger's size, and the page's width.
      frame.q.tools.style.transform = scale < 1 ? 'scale(' + 1 / scale + ')' : '';
      frame.q.tools.style.width = scale < 1 ? room + 'px' : '';
      var left = frame === main ? mainLeft :
                 mainLeft + Math.round((frame.q.designed.left - main.q.designed.left) * mainScale);
      var top = frame === main ? 0 :
                Math.round((frame.q.designed.top - main.q.designed.top) * mainScale);
      left = Math.min(left, Math.floor(room - frame.offsetWidth * scale));
      frame.style.left = Math.max(0, left) + 'px';
      frame.style.top = Math.max(0, top) + 'px';
    });
  }
  function ShowForm(id) {
    var frame = get(id);
    frame.hidden = false;
    PositionForms();
    Raise(frame);
    PaintStale(id);
    if (!frame.contains(document.activeElement)) ActivateForm(id);
  }
  function HideForm(id) { get(id).hidden = true; }
  function FormActive(id) {
    var frame = get(id);
    return !frame.hidden && frame.contains(document.activeElement);
  }
  function ActivateForm(id) {
    var frame = get(id);
    var to = frame.q.last && frame.contains(frame.q.last) ? frame.q.last : frame.q.stops[0];
    if (to) Focusable(to).focus({preventScroll: true});
  }
  function SetExtent(id, width, height) {
    var extent = get(id).q.extent;
    extent.style.minWidth = width + 'px';
    extent.style.minHeight = height + 'px';
  }
  // The DOM's order is the keyboard's order; every control keeps its place on the client area.
  function SetTabOrder(id, ids) {
    var frame = get(id);
    frame.q.stops = ids.map(get);
    frame.q.stops.forEach(function (stop) {
      Focusable(stop).tabIndex = 0;
      frame.q.extent.appendChild(stop);
    });
  }
  // Tab and Shift+Tab go round the window's controls, as in a desktop window, or round the buttons
  // under it.
  function ToolStops(frame) {
    return Array.from(frame.q.tools.querySelectorAll('button')).filter(function (b) {
      return !b.disabled && b.offsetParent !== null;
    });
  }
  function CycleFocus(frame, event) {
    var inTools = frame.q.tools.contains(event.target);
    var stops = inTools ? ToolStops(frame) : frame.q.stops.filter(function (s) { return !s.hidden; });
    if (!stops.length) return false;
    var at = stops.indexOf(inTools ? event.target : event.target.closest('.extent > *'));
    if (event.shiftKey ? at > 0 : at >= 0 && at < stops.length - 1) return false;
    Focusable(stops[event.shiftKey ? stops.length - 1 : 0]).focus();
    return true;
  }
  // The system's key codes, which the program names its keys by, from what a key means: engines
  // give their own codes for some keys (Firefox's "+" and "-" are 61 and 173, Chromium's 187 and
  // 189), and WebKit names Shift+Tab "Unidentified". Plus is on a key of its own on German
  // keyboards and on the equals key on English ones; either is the system's "OEM plus".
  var NamedKeys = {
    Backspace: 8, Tab: 9, Enter: 13, Escape: 27, ' ': 32, PageUp: 33, PageDown: 34, End: 35,
    Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Insert: 45, Delete: 46,
    ContextMenu: 93, '+': 0xBB, '=': 0xBB, '-': 0xBD
  };
  var KeypadKeys = {NumpadAdd: 0x6B, NumpadSubtract: 0x6D, NumpadEnter: 13};
  function KeyCode(event) {
    var key = event.key || '', code = event.code || '';
    if (code in KeypadKeys) return KeypadKeys[code];
    if (/^Numpad[0-9]$/.test(code) && /^[0-9]$/.test(key)) return 0x60 + Number(key);
    if (code === 'Tab') return 9;
    if (key in NamedKeys) return NamedKeys[key];
    var f = /^F([1-9][0-9]?)$/.exec(key);
    if (f && f[1] <= 24) return 0x6F + Number(f[1]);
    if (/^[0-9a-zA-Z]$/.test(key)) return key.toUpperCase().charCodeAt(0);
    // A letter of another alphabet: the key's place on the keyboard, as the system names it.
    var letter = /^Key([A-Z])$/.exec(code);
    if (letter && key.length === 1 && !/[\x21-\x7e]/.test(key)) return letter[1].charCodeAt(0);
    return 0;
  }
  var F6 = 0x75;

  function AddShortcut(formId, target, key, shift, alt, ctrl) {
    get(formId).q.shortcuts.push({target: target, key: key, shift: shift, alt: alt, ctrl: ctrl});
  }
  // The form with the focus, or else the one in front: a key pressed outside every window still
  // reaches the window the user last worked in.
  function KeyForm(event) {
    var frame = event.target.closest && event.target.closest('section.window');
    if (frame) return frame;
    var shown = forms.filter(function (f) { return !f.hidden; });
    shown.sort(function (a, b) { return (b.style.zIndex | 0) - (a.style.zIndex | 0); });
    return shown[0];
  }
  // F6 moves between a window's controls and the buttons under it, as desktop programs move
  // between panes; Tab stays inside each.
  function SwitchPane(frame, event) {
    if (frame.q.tools.contains(event.target)) {
      ActivateForm(elements.indexOf(frame));
      return true;
    }
    var tools = ToolStops(frame);
    if (!tools.length) return false;
    tools[0].focus();
    return true;
  }
  function OnKeyDown(event) {
    if (document.querySelector('dialog[open]')) return;
    var frame = KeyForm(event);
    if (!frame) return;
    var key = KeyCode(event);
    var shift = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
    if (send(frame.q.target, Kind.Key, key, shift)) {
      event.preventDefault();
      return;
    }
    for (var s of frame.q.shortcuts) {
      if (s.key === key && s.shift === event.shiftKey && s.alt === event.altKey &&
          s.ctrl === event.ctrlKey) {
        event.preventDefault();
        send(s.target, Kind.Click);
        return;
      }
    }
    if (key === 9 && !event.altKey && !event.ctrlKey && CycleFocus(frame, event))
      event.preventDefault();
    else if (key === F6 && !event.altKey && !event.ctrlKey && SwitchPane(frame, event))
      event.preventDefault();
  }

  // Controls.
  function NewControl(formId, tag, className) {
    var element = document.createElement(tag);
    element.className = className;
    get(formId).q.extent.appendChild(element);
    return add(element);
  }
  function Place(id, left, top, width, height) {
    var style = get(id).style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    if (get(id).q && get(id).q.placed) get(id).q.placed();
  }
  // "MS Sans Serif" was a bitmap face that no current system ships. The page carries a face of the
  // same widths and height, so that every engine lays the windows out alike.
  var PageFace = '"Liberation Sans", sans-serif';
  function FontFamily(name) {
    return name === 'MS Sans Serif' ? PageFace : '"' + name + '", ' + PageFace;
  }
  function CssFont(name, height) { return height + 'px ' + FontFamily(name); }
  // Each element's font as C++ set it, for measuring its text.
  var fonts = new WeakMap();
  function SetFont(id, name, height) {
    var element = get(id);
    element.style.font = CssFont(name, height);
    element.style.lineHeight = 'normal';
    fonts.set(element, {css: CssFont(name, height), height: height});
  }
  // A control measures its text before its window hands it a font: TFont's default till then.
  function FontOf(element) {
    return fonts.get(element) || {css: CssFont('MS Sans Serif', 10), height: 10};
  }
  function SetText(id, text) {
    var element = get(id);
    (element.q && element.q.text ? element.q.text : element).textContent = text;
  }
  // A control's part that takes the focus and that assistive technology reads: the control
  // itself, or a part inside it.
  function Focusable(element) { return element.q && element.q.focusable || element; }
  function SetAttribute(id, name, value) {
    if (value === '') Focusable(get(id)).removeAttribute(name);
    else Focusable(get(id)).setAttribute(name, value);
  }
  var measure = null;
  // A line of text as the layout counts it: its advance, and the face's ascent plus descent, each
  // rounded up to whole pixels. Engines round a face's ascent and descent each in their own way
  // (Chromium to the nearest pixel, Firefox up), so the height comes from the metrics of the face
  // the page carries, not from the engine.
  function Measure(font, text) {
    if (!measure) measure = document.createElement('canvas').getContext('2d');
    measure.font = font.css;
    var em = font.height / PageFontMetrics.unitsPerEm;
    var ascent = Math.ceil(PageFontMetrics.ascent * em - 1e-9);
    var descent = Math.ceil(PageFontMetrics.descent * em - 1e-9);
    return {width: Math.ceil(measure.measureText(text).width), height: ascent + descent,
            ascent: ascent};
  }
  function MeasureText(id, text, out) {
    var m = Measure(FontOf(get(id)), text);
    HEAP32[out >> 2] = m.width;
    HEAP32[(out >> 2) + 1] = m.height;
  }
  function TextHeight(name, height) {
    return Measure({css: CssFont(name, height), height: height}, '0').height;
  }

  function NewButton(formId, target) {
    var id = NewControl(formId, 'button', 'button');
    var button = get(id);
    button.type = 'button';
    button.tabIndex = -1;
    button.addEventListener('click', function () { send(target, Kind.Click); });
    return id;
  }

  // A label's text, and beside it an empty polite live region for the news it announces.
  function NewLabel(formId) {
    var id = NewControl(formId, 'div', 'label');
    var label = get(id);
    var text = document.createElement('span');
    var news = document.createElement('span');
    news.className = 'news';
    news.setAttribute('aria-live', 'polite');
    label.appendChild(text);
    label.appendChild(news);
    label.q = {text: text, news: news};
    return id;
  }
  function Announce(id, text) {
    var news = get(id).q.news;
    // The same words again are news again: the region must change for a screen reader to speak.
    news.textContent = '';
    setTimeout(function () { news.textContent = text; }, 50);
  }

  // A vertical or horizontal slider drawn as a scroll bar: arrows at both ends, a trough and a
  // thumb of fixed size. Keys, arrows, the trough and the dragged thumb report what the user asked
  // for; the thumb moves only when C++ shows the new state. Over it lies a native range input,
  // unseen and passed by the pointer, which takes the focus: assistive technology sets a value
  // only on a native slider, and the value it sets arrives as the track of the thumb.
  function NewScrollBar(formId, target) {
    var id = NewControl(formId, 'div', 'scrollbar');
    var bar = get(id);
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
      if (asked !== q.state.position) send(target, Kind.Scroll, Track, asked);
    }
    range.addEventListener('input', Set);
    range.addEventListener('change', Set);
    var keys = {ArrowUp: LineUp, ArrowLeft: LineUp, ArrowDown: LineDown, ArrowRight: LineDown,
                PageUp: PageUp, PageDown: PageDown, Home: Top, End: Bottom};
    bar.addEventListener('keydown', function (event) {
      if (!(event.key in keys) || event.altKey || event.ctrlKey) return;
      event.preventDefault();
      send(target, Kind.Scroll, keys[event.key]);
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
      send(target, Kind.Scroll, code);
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
      if (position !== s.position) send(target, Kind.Scroll, Track, position);
    });
    function Release() {
      q.drag = null;
      StopRepeat();
    }
    bar.addEventListener('pointerup', Release);
    bar.addEventListener('pointercancel', Release);
    bar.addEventListener('lostpointercapture', Release);
    return id;
  }
  function ShowScrollBar(id, vertical, min, max, position) {
    get(id).q.show({vertical: !!vertical, min: min, max: max, position: position});
  }

  // A picture box or a paint box: a canvas at the control's size in device pixels, painted from
  // C++ once a frame after it was invalidated.
  var dirty = new Set();
  var frameRequested = false;
  function NewCanvas(formId, target, role) {
    var id = NewControl(formId, 'canvas', 'picture');
    var canvas = get(id);
    canvas.setAttribute('role', role);
    canvas.q = {target: target, placed: function () { Invalidate(id); }};
    return id;
  }
  function Invalidate(id) {
    dirty.add(id);
    if (frameRequested) return;
    frameRequested = true;
    requestAnimationFrame(function () {
      frameRequested = false;
      var ids = Array.from(dirty);
      dirty.clear();
      ids.forEach(function (each) {
        var canvas = get(each);
        if (!canvas || canvas.closest('[hidden]')) {
          if (canvas) canvas.q.stale = true;
          return;
        }
        send(canvas.q.target, Kind.Paint);
      });
      // For measuring how soon a page shows its window.
      if (!performance.getEntriesByName('window-painted').length)
        performance.mark('window-painted');
    });
  }
  // Paints that were skipped while their window was hidden.
  function PaintStale(formId) {
    get(formId).querySelectorAll('canvas').forEach(function (canvas) {
      if (canvas.q && canvas.q.stale) {
        canvas.q.stale = false;
        Invalidate(elements.indexOf(canvas));
      }
    });
  }
  // Sizes the canvas's pixels to the device and returns its context for one paint.
  function BeginPaint(id, out) {
    var canvas = get(id);
    var ratio = window.devicePixelRatio || 1;
    var width = Math.round(parseFloat(canvas.style.width) * ratio);
    var height = Math.round(parseFloat(canvas.style.height) * ratio);
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    HEAP32[out >> 2] = width;
    HEAP32[(out >> 2) + 1] = height;
    var context = canvas.getContext('2d');
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.clearRect(0, 0, width, height);
    canvas.q.context = context;
    canvas.q.font = FontOf(canvas);
  }
  function PutPixels(id, pixels, width, height) {
    var context = get(id).q.context;
    var data = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                             width, height);
    context.putImageData(data, 0, 0);
  }
  function FillRect(id, left, top, right, bottom, color) {
    var context = get(id).q.context;
    context.fillStyle = color;
    context.fillRect(left, top, right - left, bottom - top);
  }
  function Line(id, fromX, fromY, toX, toY, color) {
    var context = get(id).q.context;
    context.strokeStyle = color;
    context.lineWidth = 1;
    context.beginPath();
    context.moveTo(fromX + 0.5, fromY + 0.5);
    context.lineTo(toX + 0.5, toY + 0.5);
    context.stroke();
  }
  function Text(id, left, top, right, bottom, x, y, text, color) {
    var canvas = get(id), context = canvas.q.context;
    context.save();
    context.beginPath();
    context.rect(left, top, right - left, bottom - top);
    context.clip();
    context.font = canvas.q.font.css;
    context.fillStyle = color;
    context.textBaseline = 'alphabetic';
    context.fillText(text, x, y + Measure(canvas.q.font, '0').ascent);
    context.restore();
  }

  function NewComboBox(formId, target) {
    var id = NewControl(formId, 'select', 'combobox');
    var select = get(id);
    select.tabIndex = -1;
    select.addEventListener('change', function () { send(target, Kind.Select, select.selectedIndex); });
    return id;
  }
  function AddItem(id, text) {
    var option = document.createElement('option');
    option.textContent = text;
    get(id).appendChild(option);
  }
  function SetItemIndex(id, index) { get(id).selectedIndex = index; }

  // A string grid: a table with a fixed first row and column, scrolled in its bounds.
  function NewGrid(formId) {
    var id = NewControl(formId, 'div', 'grid');
    var box = get(id);
    box.tabIndex = -1;
    var table = document.createElement('table');
    table.setAttribute('role', 'grid');
    box.appendChild(table);
    box.q = {table: table};
    return id;
  }
  function SetGridShape(id, cols, rows, fixedCols, fixedRows, widths, rowHeight) {
    var box = get(id), table = box.q.table;
    table.textContent = '';
    var group = document.createElement('colgroup');
    widths.forEach(function (w) {
      var col = document.createElement('col');
      col.style.width = w + 'px';
      group.appendChild(col);
    });
    table.appendChild(group);
    table.style.width = widths.reduce(function (a, b) { return a + b; }, 0) + 'px';
    var name = box.getAttribute('aria-label');
    if (name) table.setAttribute('aria-label', name);
    for (var r = 0; r < rows; ++r) {
      var tr = table.insertRow();
      tr.style.height = rowHeight + 'px';
      for (var c = 0; c < cols; ++c) {
        var header = r < fixedRows || c < fixedCols;
        var cell = document.createElement(header ? 'th' : 'td');
        if (header) cell.setAttribute('scope', r < fixedRows ? 'col' : 'row');
        tr.appendChild(cell);
      }
    }
  }
  function SetCell(id, col, row, text) {
    var tr = get(id).q.table.rows[row];
    if (tr && tr.cells[col]) tr.cells[col].textContent = text;
  }

  // A popup menu opens beside the pointer; its items are also buttons in the window's tool row,
  // for screens that have no right click.
  function NewMenu(formId) {
    var menu = document.createElement('div');
    menu.className = 'menu';
    menu.setAttribute('role', 'menu');
    menu.hidden = true;
    document.body.appendChild(menu);
    menu.q = {form: get(formId)};
    menu.addEventListener('keydown', function (event) {
      var items = Array.from(menu.children);
      var at = items.indexOf(document.activeElement);
      if (event.key === 'Escape') CloseMenu(menu);
      else if (event.key === 'ArrowDown') items[(at + 1) % items.length].focus();
      else if (event.key === 'ArrowUp') items[(at + items.length - 1) % items.length].focus();
      else return;
      event.preventDefault();
      event.stopPropagation();
    });
    menu.addEventListener('focusout', function (event) {
      if (!menu.contains(event.relatedTarget)) CloseMenu(menu);
    });
    return add(menu);
  }
  function CloseMenu(menu) {
    if (menu.hidden) return;
    menu.hidden = true;
    var frame = menu.q.form;
    if (!frame.hidden && frame.q.stops.length && !frame.contains(document.activeElement))
      ActivateForm(elements.indexOf(frame));
  }
  function Popup(id, x, y) {
    var menu = get(id);
    if (!menu.children.length) return;
    menu.style.left = x + 'px';
    menu.style.top = y + 'px';
    menu.style.zIndex = ++topZ;
    menu.hidden = false;
    menu.children[0].focus();
  }
  function NewMenuItem(menuId, target) {
    var menu = get(menuId);
    var item = document.createElement('button');
    item.type = 'button';
    item.setAttribute('role', 'menuitem');
    item.addEventListener('click', function () {
      CloseMenu(menu);
      send(target, Kind.Click);
    });
    menu.appendChild(item);
    var tool = document.createElement('button');
    tool.type = 'button';
    tool.className = 'tool';
    tool.addEventListener('click', function () { send(target, Kind.Click); });
    var tools = menu.q.form.q.tools;
    tools.insertBefore(tool, tools.querySelector('#pictures'));
    return add({item: item, tool: tool});
  }
  function SetItemCaption(id, text, key) {
    var pair = get(id);
    pair.item.textContent = text;
    pair.tool.textContent = key ? text + ' (' + key + ')' : text;
    if (key) pair.item.setAttribute('aria-keyshortcuts', key);
  }

  // The error box: a modal dialog with the stop sign, the text and OK, one at a time.
  function ShowErrorBox(target, title, text, font) {
    var dialog = document.createElement('dialog');
    dialog.className = 'errorbox';
    dialog.setAttribute('role', 'alertdialog');
    var bar = document.createElement('div');
    bar.className = 'caption';
    bar.textContent = title;
    bar.id = 'errorbox' + elements.length;
    var body = document.createElement('div');
    body.className = 'body';
    var icon = document.createElement('div');
    icon.className = 'stop';
    icon.setAttribute('aria-hidden', 'true');
    icon.textContent = '\u2715';
    var message = document.createElement('p');
    message.id = bar.id + 'text';
    message.textContent = text;
    if (font) message.style.font = font;
    body.appendChild(icon);
    body.appendChild(message);
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.className = 'ok';
    if (font) ok.style.font = font;
    ok.addEventListener('click', function () { dialog.close(); });
    dialog.setAttribute('aria-labelledby', bar.id);
    dialog.setAttribute('aria-describedby', message.id);
    dialog.appendChild(bar);
    dialog.appendChild(body);
    dialog.appendChild(ok);
    // As on the desktop, Ctrl+C copies the box's title, text and button in one piece.
    dialog.addEventListener('keydown', function (event) {
      if (!(event.ctrlKey && event.key.toLowerCase() === 'c')) return;
      var rule = '---------------------------\n';
      CopyText(rule + title + '\n' + rule + text + '\n' + rule + 'OK   \n' + rule);
      event.preventDefault();
    });
    dialog.addEventListener('close', function () {
      dialog.remove();
      send(target, Kind.BoxClosed);
    });
    document.body.appendChild(dialog);
    dialog.showModal();
    ok.focus();
  }

  function CopyText(text) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function () { CopyByCommand(text); });
      return;
    }
    CopyByCommand(text);
  }
  function CopyByCommand(text) {
    var area = document.createElement('textarea');
    area.value = text;
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    var focus = document.activeElement;
    area.select();
    document.execCommand('copy');
    area.remove();
    if (focus) focus.focus({preventScroll: true});
  }

  var audio = null;
  function Beep() {
    try {
      audio = audio || new AudioContext();
      var tone = audio.createOscillator(), gain = audio.createGain();
      gain.gain.value = 0.1;
      tone.frequency.value = 800;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.08);
    } catch (e) {
    }
  }

  // A timer of the pauses, due when the millisecond tick counter reaches tick. The last
  // millisecond goes by in messages, which the browser answers between its other tasks at once: a
  // timeout takes a millisecond at least, or 4 once timeouts nest, so a pause that should end at
  // the next tick would take several. A timer never fires inside the call that starts it, even
  // when its tick has passed on the way here: the command that starts it is still on its way to
  // suspending, and would be resumed from inside its own pause.
  var channel = null, waiting = [];
  function Tick() { return Math.floor(performance.now()) >>> 0; }
  function Left(tick) { return (tick - Tick()) | 0; }
  function StartTimer(target, id, tick) {
    var timer = {target: target, id: id, tick: tick};
    if (Left(tick) > 1) setTimeout(function () { Await(timer); }, Left(tick) - 1);
    else Post(timer);
  }
  function Await(timer) {
    if (Left(timer.tick) <= 0) send(timer.target, Kind.Timer, timer.id);
    else Post(timer);
  }
  function Post(timer) {
    if (!channel) {
      channel = new MessageChannel();
      channel.port1.onmessage = function () { Await(waiting.shift()); };
    }
    waiting.push(timer);
    channel.port2.postMessage(0);
  }

  // The teacher's own pictures: chosen with the page's button or dropped on a window. Every file
  // goes to C++ by name, which keeps those that bear one of the pictures' names and that decode,
  // and says for each what became of it.
  function ReadFiles(files, done) {
    var left = files.length, taken = 0, lines = [];
    if (!left) return done(0, lines);
    files.forEach(function (file, index) {
      file.arrayBuffer().then(function (buffer) {
        var bytes = new Uint8Array(buffer);
        var pointer = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, pointer);
        var size = lengthBytesUTF8(file.name) + 1, name = _malloc(size);
        stringToUTF8(file.name, name, size);
        var reportSize = 1024, report = _malloc(reportSize);
        taken += _WebStorePicture(name, pointer, bytes.length, report, reportSize);
        lines[index] = UTF8ToString(report);
        _free(report);
        _free(name);
        _free(pointer);
      }).catch(function () {
        lines[index] = file.name + ': konnte nicht gelesen werden.';
      }).finally(function () {
        if (--left === 0) done(taken, lines);
      });
    });
  }
  function Entries(entry, into) {
    return new Promise(function (resolve) {
      if (entry.isFile) {
        entry.file(function (file) { into.push(file); resolve(); }, function () { resolve(); });
      } else if (entry.isDirectory) {
        var reader = entry.createReader(), all = [];
        (function more() {
          reader.readEntries(function (batch) {
            if (!batch.length) {
              Promise.all(all.map(function (e) { return Entries(e, into); })).then(resolve);
              return;
            }
            all = all.concat(Array.from(batch));
            more();
          }, function () { resolve(); });
        })();
      } else {
        resolve();
      }
    });
  }
  function Report(taken, lines) {
    var status = document.getElementById('pictures-status');
    var list = document.getElementById('pictures-report');
    if (!status || !list) return;
    status.textContent = taken === 1 ? '1 Bild übernommen.' : taken + ' Bilder übernommen.';
    list.textContent = '';
    lines.forEach(function (line) {
      var item = document.createElement('li');
      item.textContent = line;
      list.appendChild(item);
    });
    if (taken) document.getElementById('pictures-remove').hidden = false;
  }
  function SetUpPictures() {
    var input = document.getElementById('pictures-input');
    var button = document.getElementById('pictures-button');
    var remove = document.getElementById('pictures-remove');
    if (!input || !button || !remove) return;
    button.addEventListener('click', function () { input.click(); });
    remove.addEventListener('click', function () {
      _WebRestorePictures();
      remove.hidden = true;
      document.getElementById('pictures-report').textContent = '';
      document.getElementById('pictures-status').textContent = 'Eigene Bilder entfernt.';
      button.focus();
    });
    input.addEventListener('change', function () {
      ReadFiles(Array.from(input.files), Report);
      input.value = '';
    });
    document.addEventListener('dragover', function (event) {
      if (event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files'))
        event.preventDefault();
    });
    document.addEventListener('drop', function (event) {
      if (!event.dataTransfer) return;
      event.preventDefault();
      var files = [];
      var entries = Array.from(event.dataTransfer.items || [])
        .map(function (item) { return item.webkitGetAsEntry && item.webkitGetAsEntry(); })
        .filter(Boolean);
      var reading = entries.length ? Promise.all(entries.map(function (e) {
        return Entries(e, files);
      })) : Promise.resolve(files.push.apply(files, Array.from(event.dataTransfer.files)));
      reading.then(function () { ReadFiles(files, Report); });
    });
  }

  // The program measures its text from its first line on: it starts once the page's face is
  // ready, which a face carried in the page is at once.
  Module.preRun = [].concat(Module.preRun || [], function () {
    addRunDependency('page-face');
    document.fonts.load('10px ' + PageFace).finally(function () {
      removeRunDependency('page-face');
    });
  });

  document.addEventListener('keydown', OnKeyDown);
  window.addEventListener('resize', PositionForms);
  window.addEventListener('pointerdown', function (event) {
    document.querySelectorAll('.menu:not([hidden])').forEach(function (menu) {
      if (!menu.contains(event.target)) CloseMenu(menu);
    });
  });

  return {
    NewForm: NewForm, SetFormCaption: SetFormCaption, PlaceForm: PlaceForm, FitClient: FitClient,
    ClientSize: ClientSize, SetFullScreen: SetFullScreen,
    ShowForm: ShowForm, HideForm: HideForm, FormActive: FormActive, ActivateForm: ActivateForm,
    SetExtent: SetExtent,
    SetTabOrder: SetTabOrder, AddShortcut: AddShortcut, Place: Place, SetFont: SetFont,
    SetText: SetText, SetAttribute: SetAttribute, MeasureText: MeasureText,
    TextHeight: TextHeight, NewButton: NewButton, NewLabel: NewLabel, Announce: Announce,
    NewScrollBar: NewScrollBar, ShowScrollBar: ShowScrollBar, NewCanvas: NewCanvas,
    Invalidate: Invalidate, BeginPaint: BeginPaint, PutPixels: PutPixels,
    FillRect: FillRect, Line: Line, Text: Text, NewComboBox: NewComboBox, AddItem: AddItem,
    SetItemIndex: SetItemIndex, NewGrid: NewGrid, SetGridShape: SetGridShape, SetCell: SetCell,
    NewMenu: NewMenu, Popup: Popup, NewMenuItem: NewMenuItem, SetItemCaption: SetItemCaption,
    ShowErrorBox: ShowErrorBox, CssFont: CssFont, CopyText: CopyText, Beep: Beep, StartTimer: StartTimer,
    SetUpPictures: SetUpPictures, Remove: function (id) {
      var e = get(id);
      if (e && e.remove) e.remove();
      elements[id] = null;
    }
  };
})();
