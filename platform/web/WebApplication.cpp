// The application in a page: the browser runs the event loop, so nothing here waits, not even an
// error box, which the page shows one at a time and which is still open when ShowErrorBox returns.
#include "TApplication.h"
#include "WebNative.h"

#include <emscripten.h>

#include <deque>
#include <functional>
#include <map>

namespace {

struct TErrorBox {
    std::string Title, Text;
    TFont Font;
};

class WebApplication : public TNativeApplication, public TWebTarget {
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

    void ShowErrorBox(TErrorBox box) {
        boxes.push_back(std::move(box));
        if (boxes.size() == 1)
            OpenFirstBox();
    }

    int Handle(TWebEvent event, int id, int) override {
        if (event == TWebEvent::Timer) {
            const auto timer = timers.find(id);
            if (timer == timers.end())
                return 0;
            const std::function<void()> elapsed = std::move(timer->second);
            timers.erase(timer);
            elapsed();
        } else if (event == TWebEvent::BoxClosed) {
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
        const TErrorBox& box = boxes.front();
        PageShowErrorBox(Target(), box.Title.c_str(), box.Text.c_str(), box.Font.Name.c_str(),
                         box.Font.Height);
    }

    std::map<int, std::function<void()>> timers;
    std::deque<TErrorBox> boxes;
    int lastTimer = 0;
};

WebApplication* TheApplication = nullptr;

} // namespace

std::unique_ptr<TNativeApplication> NewNativeApplication(TApplication&) {
    auto application = std::make_unique<WebApplication>();
    TheApplication = application.get();
    StartPage();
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
        used = static_cast<TWebTarget*>(target)->Handle(TWebEvent(kind), a, b);
        if (Application)
            Application->ProcessMessages();
    } catch (const std::exception& error) {
        if (Application)
            Application->ShowException(Exception(error.what()));
    }
    return used;
}
