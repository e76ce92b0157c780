// A form's popup menu and its items. Each item is also a button in the tool row under its window,
// for screens with no right click, and its shortcut works while its window has the keyboard.
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "WebNative.h"

#include <emscripten.h>

// clang-format off
// The menu opens beside the pointer, and closes on Escape, on a click of an item, and once the
// focus or the pointer goes elsewhere, handing the keyboard back to its window.
EM_JS(int, PageNewMenu, (int form), {
    var menu = document.createElement('div');
    menu.className = 'menu';
    menu.setAttribute('role', 'menu');
    menu.hidden = true;
    document.body.appendChild(menu);
    function Close() {
        if (menu.hidden) return;
        menu.hidden = true;
        var frame = menu.q.form;
        if (!frame.hidden && frame.q.stops.length && !frame.contains(document.activeElement))
            WebPage.ActivateForm(WebPage.IdOf(frame));
    }
    menu.q = {form: WebPage.get(form), close: Close};
    menu.addEventListener('keydown', function (event) {
        var items = Array.from(menu.children);
        var at = items.indexOf(document.activeElement);
        if (event.key === 'Escape') Close();
        else if (event.key === 'ArrowDown') items[(at + 1) % items.length].focus();
        else if (event.key === 'ArrowUp') items[(at + items.length - 1) % items.length].focus();
        else return;
        event.preventDefault();
        event.stopPropagation();
    });
    menu.addEventListener('focusout', function (event) {
        if (!menu.contains(event.relatedTarget)) Close();
    });
    window.addEventListener('pointerdown', function (event) {
        if (!menu.contains(event.target)) Close();
    });
    return WebPage.add(menu);
});
EM_JS(void, PagePopup, (int id, int x, int y), {
    var menu = WebPage.get(id);
    if (!menu.children.length) return;
    menu.style.left = x + 'px';
    menu.style.top = y + 'px';
    menu.style.zIndex = WebPage.Front();
    menu.hidden = false;
    menu.children[0].focus();
});
EM_JS(int, PageNewMenuItem, (int menuId, void* target), {
    var menu = WebPage.get(menuId);
    var item = document.createElement('button');
    item.type = 'button';
    item.setAttribute('role', 'menuitem');
    item.addEventListener('click', function () {
        menu.q.close();
        WebPage.send(target, WebPage.Kind.Click);
    });
    menu.appendChild(item);
    var tool = document.createElement('button');
    tool.type = 'button';
    tool.className = 'tool';
    tool.addEventListener('click', function () { WebPage.send(target, WebPage.Kind.Click); });
    var tools = menu.q.form.q.tools;
    tools.insertBefore(tool, tools.querySelector('#pictures'));
    return WebPage.add({item: item, tool: tool});
});
EM_JS(void, PageSetItemCaption, (int id, const char* caption, const char* keyName), {
    var pair = WebPage.get(id), text = UTF8ToString(caption), key = UTF8ToString(keyName);
    pair.item.textContent = text;
    pair.tool.textContent = key ? text + ' (' + key + ')' : text;
    if (key) pair.item.setAttribute('aria-keyshortcuts', key);
});
// clang-format on

namespace {

class WebPopupMenu : public TNativePopupMenu {
public:
    explicit WebPopupMenu(TForm& owner) : element(PageNewMenu(ElementOf(owner))) {}
    ~WebPopupMenu() override { RemoveElement(element); }

    int Element() const { return element; }

    void Popup(int pageX, int pageY) override { PagePopup(element, pageX, pageY); }

private:
    int element;
};

// "F2" for F2; the program names no other shortcut.
std::string KeyName(TShortCut key) {
    if (key.Key >= VirtualKey::F1 && key.Key < VirtualKey::F1 + 12)
        return "F" + std::to_string(key.Key - VirtualKey::F1 + 1);
    return "";
}

class WebMenuItem : public TNativeMenuItem, public WebTarget {
public:
    WebMenuItem(TPopupMenu& menu, TMenuItem& item)
        : item(item),
          element(PageNewMenuItem(static_cast<WebPopupMenu&>(menu.Native()).Element(), Target())) {}
    ~WebMenuItem() override { RemoveElement(element); }

    // A key that the form takes itself follows the caption after a tab.
    void SetCaption(const std::string& newCaption) override {
        caption = newCaption;
        const std::size_t tab = caption.find('\t');
        const std::string key =
            tab == std::string::npos ? KeyName(shortCut) : caption.substr(tab + 1);
        PageSetItemCaption(element, caption.substr(0, tab).c_str(), key.c_str());
    }

    // The form matches the key itself (TForm::PreviewKeyDown); the item only names it.
    void SetShortCut(TShortCut key) override {
        shortCut = key;
        SetCaption(caption);
    }

    int Handle(WebEventKind event, int, int) override {
        if (event == WebEventKind::Click)
            item.Click();
        return 0;
    }

private:
    TMenuItem& item;
    int element;
    std::string caption;
    TShortCut shortCut;
};

} // namespace

std::unique_ptr<TNativePopupMenu> NewNativePopupMenu(TPopupMenu& menu) {
    return std::make_unique<WebPopupMenu>(menu.Owner());
}

std::unique_ptr<TNativeMenuItem> NewNativeMenuItem(TPopupMenu& menu, TMenuItem& item) {
    return std::make_unique<WebMenuItem>(menu, item);
}
