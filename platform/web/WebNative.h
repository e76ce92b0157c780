// The browser's side of the platform's classes: each native side is a DOM element of the page,
// by number, and the target of the input the page reports for it. Each kind of control makes and
// drives its element with script of its own, in EM_JS functions beside its C++; the functions
// below are the ones that more than one kind calls. Text crosses as UTF-8.
#pragma once

#include "Native.h"
#include "TForm.h"

#include <string>

// What every control's element does, and a form's too where it is the same (WebControl.cpp).
void PlaceElement(int element, const TBoundsRect& bounds);
void SetElementFont(int element, const TFont& font);
void SetElementAccessibleText(int element, const std::string& name, const std::string& description);
void RemoveElement(int element);

extern "C" {
// Also from WebControl.cpp.
void PageSetText(int element, const char* text);
void PageMeasureText(int element, const char* text, int* widthAndHeight);
// The canvas of a picture box and a paint box (WebControl.cpp).
int PageNewCanvas(int form, void* target, const char* role);
void PageInvalidate(int canvas);
void PageBeginPaint(int canvas, int* widthAndHeight);
// The page's own control for the teacher's pictures (PictureStore.cpp).
void PageSetUpPictures();
}

// Must match the kinds in page.js.
enum class WebEventKind {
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
class WebTarget {
public:
    virtual ~WebTarget() = default;
    // Returns whether the event was used up, for keys and menu requests; 0 otherwise.
    virtual int Handle(WebEventKind event, int a, int b) = 0;
    void* Target() { return this; }
};

// Every native side that stands for an element.
class WebElementOwner {
public:
    virtual ~WebElementOwner() = default;
    virtual int Element() const = 0;
};

template <class Interface>
class WebControl : public Interface, public WebElementOwner, public WebTarget {
public:
    WebControl() = default;
    ~WebControl() override { RemoveElement(element); }

    int Element() const override { return element; }

    void Place(const TBoundsRect& bounds) override { PlaceElement(element, bounds); }
    void SetFont(const TFont& font) override { SetElementFont(element, font); }
    void SetAccessibleText(const std::string& name, const std::string& description) override {
        SetElementAccessibleText(element, name, description);
    }
    int Handle(WebEventKind, int, int) override { return 0; }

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
