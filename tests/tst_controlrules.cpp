// The controls' rules over the recording backend: labels that fit their caption and announce news,
// the scroll bar's steps and its rollback where no handler may run, the form's key preview and its
// menus' shortcuts.
#include "FakeSession.h"
#include "LayoutValues.h"
#include "PlainTest.h"

#include "TLabel.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TScrollBar.h"

#include <functional>

namespace {

// The last call of that kind that who received.
std::string LastCall(const std::string& who, const std::string& kind) {
    const std::vector<std::string> calls = Fake::CallsTo(who);
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->starts_with(kind))
            return *call;
    return "(none)";
}

void labelFitsItsCaption() {
    const TFont big{"Sans", 20};
    struct {
        const char* name;
        bool autoSize;
        std::string caption;
        const TFont* font;
        TBoundsRect bounds;
    } const rows[] = {
        {"grows to the right and down", true, "Treffer", nullptr, {10, 20, 42, 13}},
        {"counts characters, not bytes", true, "Tätigkeit", nullptr, {10, 20, 54, 13}},
        {"shrinks to an empty caption", true, "", nullptr, {10, 20, 0, 13}},
        {"measures in its own font", true, "Treffer", &big, {10, 20, 84, 26}},
        {"keeps its bounds without AutoSize", false, "Treffer", &big, {10, 20, 300, 40}},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        TFakeSession session;
        TLabel& label = *session.form->AddControl<TLabel>();
        label.AutoSize = row.autoSize;
        label.SetBounds(10, 20, 300, 40);
        label.SetCaption("vorher");
        if (row.font)
            label.SetFont(*row.font);
        label.SetCaption(row.caption);
        COMPARE(BoundsOf(label), row.bounds);
        // What the form's layout was designed with stays, whatever the text took.
        COMPARE(label.RequestedBounds(), (TBoundsRect{10, 20, 300, 40}));
        COMPARE(LastCall("Label", "Place("), "Place(" + std::to_string(row.bounds.Left) + ", " +
                                                 std::to_string(row.bounds.Top) + ", " +
                                                 std::to_string(row.bounds.Width) + ", " +
                                                 std::to_string(row.bounds.Height) + ")");
    }
}

void labelRefitsItsCaptionWhenZoomed() {
    TFakeSession session;
    TLabel& label = *session.form->AddControl<TLabel>();
    label.SetBounds(10, 20, 300, 40);
    label.SetCaption("Treffer");
    TForm& form = session.Shown();
    form.ZoomIn();
    const TZoomFactor zoom{125, 100};
    COMPARE(label.Font().Height, zoom.Scale(10));
    const TSize text = Fake::TextSize(label.Font(), "Treffer");
    COMPARE(BoundsOf(label),
            (TBoundsRect{zoom.Scale(10), zoom.Scale(20), text.Width, text.Height}));
    form.ResetZoom();
    COMPARE(BoundsOf(label), (TBoundsRect{10, 20, 42, 13}));
}

void announcementLeavesTheLabelAsItIs() {
    for (const std::string text : {"Kein Treffer.", "Beide Stapel aufgeblättert: 3 Treffer.", ""}) {
        const PlainTest::TRow name(text);
        TFakeSession session;
        TLabel& label = *session.form->AddControl<TLabel>();
        label.Name = "Result";
        label.SetBounds(10, 20, 300, 40);
        label.SetCaption("Treffer: 0");
        const TBoundsRect before = BoundsOf(label);
        Fake::ClearCalls();
        label.Announce(text);
        COMPARE(Fake::Calls(), std::vector<std::string>{"Result.Announce(\"" + text + "\")"});
        COMPARE(label.Caption(), std::string("Treffer: 0"));
        COMPARE(BoundsOf(label), before);
    }
}

// A bar over 0 … 100 at 50, that steps by 1 and by 10.
TScrollBar& BarAtFifty(TForm& form, int& changes) {
    TScrollBar& bar = *form.AddControl<TScrollBar>();
    bar.Name = "Speed";
    bar.SetRange(0, 100);
    bar.SetSmallChange(1);
    bar.SetLargeChange(10);
    bar.SetPosition(50);
    bar.OnChange = [&changes](TObject*) { ++changes; };
    return bar;
}

void scrollBarTakesTheStepsAsked() {
    struct {
        const char* name;
        int from;
        TScrollCode code;
        int track;
        int position;
    } const rows[] = {
        {"arrow up", 50, TScrollCode::LineUp, 0, 49},
        {"arrow down", 50, TScrollCode::LineDown, 0, 51},
        {"trough above", 50, TScrollCode::PageUp, 0, 40},
        {"trough below", 50, TScrollCode::PageDown, 0, 60},
        {"Home", 50, TScrollCode::Top, 0, 0},
        {"End", 50, TScrollCode::Bottom, 0, 100},
        {"thumb dragged", 50, TScrollCode::Track, 73, 73},
        {"thumb dragged past the end", 50, TScrollCode::Track, 250, 100},
        {"page stops at the start", 5, TScrollCode::PageUp, 0, 0},
        {"page stops at the end", 95, TScrollCode::PageDown, 0, 100},
        {"arrow at the start moves nothing", 0, TScrollCode::LineUp, 0, 0},
        {"thumb dropped where it was", 50, TScrollCode::Track, 50, 50},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        TFakeSession session;
        int changes = 0;
        TScrollBar& bar = BarAtFifty(*session.form, changes);
        bar.SetPosition(row.from);
        changes = 0;
        Fake::Scroll(bar, row.code, row.track);
        COMPARE(bar.Position(), row.position);
        // OnChange runs when, and only when, the position moved.
        COMPARE(changes, row.position != row.from ? 1 : 0);
        COMPARE(LastCall("Speed", "Show("), "Show(horizontal, 0..100 at " +
                                                std::to_string(row.position) +
                                                ", steps 1, 10, page 0)");
    }
}

// Runs what inside depth handlers, each dispatched inside the one before.
void Nested(int depth, const std::function<void()>& what) {
    if (depth == 0)
        what();
    else
        Application->Dispatch([&] { Nested(depth - 1, what); });
}

void scrollBarRollsBackWhereNoHandlerMayRun() {
    struct {
        const char* name;
        int depth;
        int position;
        int changes;
        int beeps;
    } const rows[] = {
        {"one below the bound: moves", TApplication::MaxNestedHandlers - 1, 51, 1, 0},
        {"at the bound: stays, with a beep", TApplication::MaxNestedHandlers, 50, 0, 1},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        TFakeSession session;
        int changes = 0;
        TScrollBar& bar = BarAtFifty(*session.form, changes);
        Fake::ClearCalls();
        Nested(row.depth, [&] { Fake::Scroll(bar, TScrollCode::LineDown); });
        COMPARE(bar.Position(), row.position);
        COMPARE(changes, row.changes);
        COMPARE(Fake::Beeps(), row.beeps);
        // The bar shows where it is: a change no handler saw is not left showing.
        COMPARE(LastCall("Speed", "Show("), "Show(horizontal, 0..100 at " +
                                                std::to_string(row.position) +
                                                ", steps 1, 10, page 0)");
    }
}

void keyPreviewSeesKeysFirst() {
    constexpr TKey OemPlus = 0xBB, F11 = VirtualKey::F1 + 10;
    enum class THandler { Passes, UsesUp, Fails };
    struct {
        const char* name;
        bool preview;
        THandler handler;
        TKey key;
        TShiftState shift;
        int seen;
        bool used;
        int boxes;
    } const rows[] = {
        {"without preview the handler never sees it",
         false,
         THandler::UsesUp,
         'A',
         {},
         0,
         false,
         0},
        {"a key the handler lets pass", true, THandler::Passes, 'A', {}, 1, false, 0},
        {"a key the handler uses up", true, THandler::UsesUp, VirtualKey::F2, {}, 1, true, 0},
        {"a zoom key zooms before the handler",
         true,
         THandler::UsesUp,
         OemPlus,
         {.Ctrl = true},
         0,
         true,
         0},
        {"F11 switches full screen before the handler",
         true,
         THandler::UsesUp,
         F11,
         {},
         0,
         true,
         0},
        {"no key at all", true, THandler::UsesUp, 0, {}, 0, false, 0},
        {"a handler that fails shows its error and uses nothing",
         true,
         THandler::Fails,
         'A',
         {},
         1,
         false,
         1},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        TFakeSession session;
        TForm& form = session.Shown();
        int seen = 0;
        form.KeyPreview = row.preview;
        form.OnKeyDown = [&](TObject*, TKey& key, TShiftState) {
            ++seen;
            if (row.handler == THandler::Fails)
                throw Exception("Taste kaputt");
            if (row.handler == THandler::UsesUp)
                key = 0;
        };
        COMPARE(Fake::PressKey(form, row.key, row.shift), row.used);
        COMPARE(seen, row.seen);
        COMPARE(Fake::ErrorBoxes().size(), std::size_t(row.boxes));
    }
}

void shortCutChoosesItsItem() {
    constexpr TKey F3 = VirtualKey::F1 + 2;
    struct {
        const char* name;
        bool preview; // a key preview that uses F2 up
        TKey key;
        TShiftState shift;
        const char* chosen; // the item chosen, or none
        bool used;
    } const rows[] = {
        {"its key alone", false, VirtualKey::F2, {}, "Statistik1", true},
        {"its key with Ctrl", false, 'S', {.Ctrl = true}, "Speichern1", true},
        {"the key without its Ctrl", false, 'S', {}, nullptr, false},
        {"its key with another shift key too",
         false,
         VirtualKey::F2,
         {.Shift = true},
         nullptr,
         false},
        {"a key no item has", false, F3, {}, nullptr, false},
        {"the key preview first", true, VirtualKey::F2, {}, nullptr, true},
        {"a key the preview lets pass", true, 'S', {.Ctrl = true}, "Speichern1", true},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        TFakeSession session;
        TForm& form = session.Shown();
        std::vector<std::string> chosen;
        // One menu the form opens and one it merely keeps: the shortcuts of both work.
        struct {
            const char* menu;
            const char* item;
            TShortCut key;
        } const menus[] = {{"PopupMenu1", "Statistik1", {VirtualKey::F2}},
                           {"PopupMenu2", "Speichern1", {'S', {.Ctrl = true}}}};
        for (const auto& made : menus) {
            TPopupMenu& menu = *form.AddComponent<TPopupMenu>();
            menu.Name = made.menu;
            TMenuItem& item = *menu.AddItem();
            item.Name = made.item;
            item.SetShortCut(made.key);
            item.OnClick = [&chosen, &made](TObject*) { chosen.emplace_back(made.item); };
            if (!form.PopupMenu)
                form.PopupMenu = &menu;
        }
        form.KeyPreview = row.preview;
        form.OnKeyDown = [](TObject*, TKey& key, TShiftState) {
            if (key == VirtualKey::F2)
                key = 0;
        };
        COMPARE(Fake::PressKey(form, row.key, row.shift), row.used);
        COMPARE(chosen,
                row.chosen ? std::vector<std::string>{row.chosen} : std::vector<std::string>{});
    }
}

} // namespace

int main(int argc, char** argv) {
    return PlainTest::Run(
        argc, argv,
        {{"labelFitsItsCaption", labelFitsItsCaption},
         {"labelRefitsItsCaptionWhenZoomed", labelRefitsItsCaptionWhenZoomed},
         {"announcementLeavesTheLabelAsItIs", announcementLeavesTheLabelAsItIs},
         {"scrollBarTakesTheStepsAsked", scrollBarTakesTheStepsAsked},
         {"scrollBarRollsBackWhereNoHandlerMayRun", scrollBarRollsBackWhereNoHandlerMayRun},
         {"keyPreviewSeesKeysFirst", keyPreviewSeesKeysFirst},
         {"shortCutChoosesItsItem", shortCutChoosesItsItem}});
}
