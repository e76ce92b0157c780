// The application in a page: the browser runs the event loop, so nothing here waits. It holds the
// page's timers and the error boxes, which are modal: while one is open, no timer of a pause runs.
#include "ResumeAtTick.h"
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
            held.push_back(id);
            RunHeldTimers();
        } else if (event == TWebEvent::BoxClosed) {
            boxes.pop_front();
            if (!boxes.empty())
                OpenFirstBox();
            else
                RunHeldTimers();
        }
        return 0;
    }

private:
    void OpenFirstBox() {
        const TErrorBox& box = boxes.front();
        PageShowErrorBox(Target(), box.Title.c_str(), box.Text.c_str(), box.Font.Name.c_str(),
                         box.Font.Height);
    }

    // In the order their time came; one of them may open a box, which holds back the rest.
    void RunHeldTimers() {
        while (boxes.empty() && !held.empty()) {
            const auto timer = timers.find(held.front());
            held.pop_front();
            if (timer == timers.end())
                continue;
            const std::function<void()> elapsed = std::move(timer->second);
            timers.erase(timer);
            elapsed();
        }
    }

    std::map<int, std::function<void()>> timers;
    std::deque<int> held;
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

void ResumeAtTick(std::uint32_t tick, std::function<void()> resume) {
    TheApplication->StartTimer(tick, std::move(resume));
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
