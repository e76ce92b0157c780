// The browser's side of the platform's classes: each native side is a DOM element of the page's
// script (page.js), by number, and the target of the input the page reports for it.
#pragma once

#include "Native.h"
#include "TForm.h"
#include "WebPage.h"

#include <string>

// Must match the kinds in page.js.
enum class TWebEvent {
    Click = 1,
    Scroll,
    Select,
    Close,
    Key,
    Popup,
    Paint,
    Timer,
    BoxClosed,
    Wheel,
    LeaveFullScreen
};

// What the page reports input to. It hands the page this pointer and gets it back with each
// event; the page forgets the element before the target goes.
class TWebTarget {
public:
    virtual ~TWebTarget() = default;
    // Returns whether the event was used up, for keys and menu requests; 0 otherwise.
    virtual int Handle(TWebEvent event, int a, int b) = 0;
    void* Target() { return this; }
};

// Every native side that stands for an element.
class TWebElementOwner {
public:
    virtual ~TWebElementOwner() = default;
    virtual int Element() const = 0;
};

template <class Interface>
class WebControl : public Interface, public TWebElementOwner, public TWebTarget {
public:
    WebControl() = default;
    ~WebControl() override { PageRemove(element); }

    int Element() const override { return element; }

    void Place(const TBoundsRect& bounds) override {
        PagePlace(element, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetFont(const TFont& font) override {
        PageSetFont(element, font.Name.c_str(), font.Height);
    }
    void SetAccessibleText(const std::string& name, const std::string& description) override {
        PageSetAttribute(element, "aria-label", name.c_str());
        PageSetAttribute(element, "aria-description", description.c_str());
    }
    int Handle(TWebEvent, int, int) override { return 0; }

protected:
    // Set once by the constructor of the class that made the element.
    int element = 0;
};

class WebForm : public TNativeForm {
public:
    virtual int Element() const = 0;
};

inline int ElementOf(const TForm& form) {
    return static_cast<const WebForm&>(form.Native()).Element();
}
