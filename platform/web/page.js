// The page's shared script: the DOM elements that stand for windows and controls, kept by number
// for the C++ side; the windows themselves, the keys, the fonts and text measures, and the canvas
// that picture boxes and paint boxes are drawn on. The user's input goes back to C++ through
// _WebEvent(target, kind, a, b). Each kind of control keeps its own script beside its C++, in the
// EM_JS functions of its file (WebScrollBar.cpp, WebMenu.cpp, ...), and reaches what they share
// through WebPage. Only what the browser must do in script lives in script; every rule of what the
// input does lives in C++.
var WebPage = (function () {
  // Must match WebEventKind in WebNative.h.
  var Kind = {Click: 1, Scroll: 2, Select: 3, Close: 4, Key: 5, Popup: 6, Paint: 7, Timer: 8,
              BoxClosed: 9, Wheel: 10, LeaveFullScreen: 11};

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
               stops: [], last: null};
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
  // A control's part that takes the focus and that assistive technology reads: the control
  // itself, or a part inside it.
  function Focusable(element) { return element.q && element.q.focusable || element; }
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

  return {
    Kind: Kind, add: add, get: get, send: send,
    IdOf: function (element) { return elements.indexOf(element); },
    // For ids of the page's own that are unique among the elements.
    Count: function () { return elements.length; },
    Front: function () { return ++topZ; },
    Remove: function (id) {
      var e = get(id);
      if (e && e.remove) e.remove();
      elements[id] = null;
    },
    NewForm: NewForm, SetFormCaption: SetFormCaption, PlaceForm: PlaceForm, FitClient: FitClient,
    ClientSize: ClientSize, SetFullScreen: SetFullScreen,
    ShowForm: ShowForm, HideForm: HideForm, FormActive: FormActive, ActivateForm: ActivateForm,
    SetExtent: SetExtent, SetTabOrder: SetTabOrder,
    NewControl: NewControl, Focusable: Focusable, CssFont: CssFont, SetFont: SetFont,
    FontOf: FontOf, Measure: Measure, MeasureText: MeasureText,
    NewCanvas: NewCanvas, Invalidate: Invalidate, BeginPaint: BeginPaint, CopyText: CopyText
  };
})();
