// The application in a page: the browser runs the event loop, so nothing here waits, not even an
// error box, which the page shows one at a time and which is still open when ShowErrorBox returns.
#include "ErrorBoxText.h"
#include "TApplication.h"
#include "WebNative.h"

#include <emscripten.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>

// clang-format off
// A modal dialog with the stop sign, the text and OK. The page shows one at a time.
EM_JS(void, PageShowErrorBox, (void* target, const char* boxTitle, const char* boxText,
                               const char* boxCopy, const char* fontName, int fontHeight), {
    var title = UTF8ToString(boxTitle), text = UTF8ToString(boxText);
    var copy = UTF8ToString(boxCopy);
    var font = WebPage.CssFont(UTF8ToString(fontName), fontHeight);
    var dialog = document.createElement('dialog');
    dialog.className = 'errorbox';
    dialog.setAttribute('role', 'alertdialog');
    var bar = document.createElement('div');
    bar.className = 'caption';
    bar.textContent = title;
    bar.id = 'errorbox' + WebPage.Count();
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
      WebPage.CopyText(copy);
      event.preventDefault();
    });
    dialog.addEventListener('close', function () {
      dialog.remove();
      WebPage.send(target, WebPage.Kind.BoxClosed);
    });
    document.body.appendChild(dialog);
    dialog.showModal();
    ok.focus();
});
EM_JS(void, PageCopyText, (const char* text), { WebPage.CopyText(UTF8ToString(text)); });
EM_JS(void, PageBeep, (), {
    try {
        var audio = WebPage.audio = WebPage.audio || new AudioContext();
        var tone = audio.createOscillator(), gain = audio.createGain();
        gain.gain.value = 0.1;
        tone.frequency.value = 800;
        tone.connect(gain).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.08);
    } catch (e) {
    }
});
EM_JS(int, PageTextHeight, (const char* name, int height), {
    return WebPage.Measure({css: WebPage.CssFont(UTF8ToString(name), height), height: height},
                           '0').height;
});
// A timer, due when the millisecond tick counter reaches tick. The last millisecond goes by in
// messages, which the browser answers between its other tasks at once: a timeout takes a
// millisecond at least, or 4 once timeouts nest, so a pause that should end at the next tick would
// take several. Each timer has a channel of its own, closed when it is due: Chromium keeps a record
// of the user's input that led to a message with the port that sent it, and on one channel for
// the page's life those records piled up over a lesson.
EM_JS(void, PageStartTimer, (void* target, int id, std::uint32_t due), {
    if (!WebPage.timers) {
        var Left = function (tick) { return (tick - (Math.floor(performance.now()) >>> 0)) | 0; };
        var Post = function (timer) {
            if (!timer.channel) {
                timer.channel = new MessageChannel();
                timer.channel.port1.onmessage = function () { Await(timer); };
            }
            timer.channel.port2.postMessage(0);
        };
        var Await = function (timer) {
            if (Left(timer.tick) > 0) return Post(timer);
            if (timer.channel) timer.channel.port1.close();
            WebPage.send(timer.target, WebPage.Kind.Timer, timer.id);
        };
        WebPage.timers = function (timer) {
            if (Left(timer.tick) > 1) setTimeout(function () { Await(timer); }, Left(timer.tick) - 1);
            else Post(timer);
        };
    }
    WebPage.timers({target: target, id: id, tick: due >>> 0});
});
// clang-format on

namespace {

struct WebErrorBox {
    std::string Title, Text;
    TFont Font;
};

class WebApplication : public TNativeApplication, public WebTarget {
public:
    // The browser has no loop to enter. Run leaves here for the browser's own loop without
    // returning: main's frame, which holds the application, is neither unwound nor reused, and
    // from then on the page's events call in.
    void ProcessEvents(bool wait) override {
        if (wait)
            emscripten_exit_with_live_runtime();
    }

    std::string ExecutablePath() const override { return "/quendravo"; }
    bool ErrorBoxBlocks() const override { return false; }

    void StartTimer(std::uint32_t tick, std::function<void()> elapsed) {
        const int id = ++lastTimer;
        timers[id] = std::move(elapsed);
        PageStartTimer(Target(), id, tick);
    }

    void ShowErrorBox(WebErrorBox box) {
        boxes.push_back(std::move(box));
        if (boxes.size() == 1)
            OpenFirstBox();
    }

    int Handle(WebEventKind event, int id, int) override {
        if (event == WebEventKind::Timer) {
            const auto timer = timers.find(id);
            if (timer == timers.end())
                return 0;
            const std::function<void()> elapsed = std::move(timer->second);
            timers.erase(timer);
            elapsed();
        } else if (event == WebEventKind::BoxClosed) {
            boxes.pop_front();
            if (!boxes.empty())
                OpenFirstBox();
            if (Application)
                Application->ErrorBoxClosed();
        }
        return 0;
    }

private:
    void OpenFirstBox() {
        const WebErrorBox& box = boxes.front();
        PageShowErrorBox(Target(), box.Title.c_str(), box.Text.c_str(),
                         ErrorBoxCopy(box.Title, box.Text).c_str(), box.Font.Name.c_str(),
                         box.Font.Height);
    }

    std::map<int, std::function<void()>> timers;
    std::deque<WebErrorBox> boxes;
    int lastTimer = 0;
};

WebApplication* TheApplication = nullptr;

} // namespace

std::unique_ptr<TNativeApplication> NewNativeApplication(TApplication&) {
    auto application = std::make_unique<WebApplication>();
    TheApplication = application.get();
    PageSetUpPictures();
    return application;
}

void ShowErrorBox(const TForm*, const TFont& font, const std::string& title,
                  const std::string& text) {
    TheApplication->ShowErrorBox({title, text, font});
}

void StartTimer(std::uint32_t tick, std::function<void()> elapsed) {
    TheApplication->StartTimer(tick, std::move(elapsed));
}

void Beep() {
    PageBeep();
}

int TextHeight(const TFont& font) {
    return PageTextHeight(font.Name.c_str(), font.Height);
}

void SetClipboardText(const std::string& text) {
    PageCopyText(text.c_str());
}

// Every event the page reports comes in here. Errors that a paint queued are shown once it is
// handled, as after a round of the desktop's event loop; nothing is thrown back into the page.
extern "C" EMSCRIPTEN_KEEPALIVE int WebEvent(void* target, int kind, int a, int b) {
    int used = 0;
    try {
        used = static_cast<WebTarget*>(target)->Handle(WebEventKind(kind), a, b);
        if (Application)
            Application->ProcessMessages();
    } catch (const std::exception& error) {
        if (Application)
            Application->ShowException(Exception(error.what()));
    }
    return used;
}
