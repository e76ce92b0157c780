// The error box of an error that escapes a handler: its text, what Ctrl+C copies from it, its owner
// and font, and the keyboard given back to its owner afterwards.
#include "FakeSession.h"
#include "PlainTest.h"

#include "TButton.h"
#include "TCanvas.h"
#include "TPaintBox.h"

#include <stdexcept>

namespace {

void textEndsWithAFullStop() {
    struct {
        const char* message;
        const char* text;
    } const rows[] = {
        {"Datei fehlt", "Datei fehlt."},
        {"Schon zu Ende.", "Schon zu Ende."},
        {"JPEG-Fehler #41", "JPEG-Fehler #41."},
        {"Wirklich?", "Wirklich?."}, // above "." as the classic display counts
        {"Zu 100 %", "Zu 100 %"},    // below "."
        {"(siehe oben)", "(siehe oben)"},
        {"Größe", "Größe."},
        {"", ""},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.message);
        TFakeSession session;
        Application->Dispatch([&] { throw Exception(row.message); });
        // Any other error reads the same.
        Application->Dispatch([&] { throw std::runtime_error(row.message); });
        COMPARE(Fake::ErrorBoxes().size(), std::size_t(2));
        for (const Fake::TErrorBox& box : Fake::ErrorBoxes()) {
            COMPARE(box.Text, std::string(row.text));
            COMPARE(box.Title, std::string("quendravo")); // the executable's name
        }
    }
}

void ctrlCCopiesTitleTextAndButton() {
    const std::string rule = "---------------------------\n";
    struct {
        const char* message;
        std::string copied;
    } const rows[] = {
        {"Datei fehlt", rule + "quendravo\n" + rule + "Datei fehlt.\n" + rule + "OK   \n" + rule},
        {"Größe", rule + "quendravo\n" + rule + "Größe.\n" + rule + "OK   \n" + rule},
        {"", rule + "quendravo\n" + rule + "\n" + rule + "OK   \n" + rule},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.message);
        TFakeSession session;
        Fake::WhileErrorBoxOpen([] { Fake::CopyErrorBox(); });
        Application->Dispatch([&] { throw Exception(row.message); });
        COMPARE(Fake::ClipboardText(), row.copied);
    }
}

void mainFormOwnsTheBox() {
    TFakeSession session;
    TForm& main = session.Shown();
    TForm statistics;
    statistics.SetCaption("Statistik");
    statistics.SetFont({"Sans", 12});
    TButton& button = *statistics.AddControl<TButton>();
    button.OnClick = [](TObject*) { throw Exception("Kaputt"); };
    statistics.Loaded();
    statistics.Show();
    CHECK(Fake::ActiveForm() == &statistics);
    Fake::Click(button);
    COMPARE(Fake::ErrorBoxes().size(), std::size_t(1));
    const Fake::TErrorBox& box = Fake::ErrorBoxes().front();
    CHECK(box.Owner == &main);
    COMPARE(box.Font.Name, main.Font().Name);
    COMPARE(box.Font.Height, main.Font().Height);
    // Once it is closed, the keyboard is back with its owner, where no window manager hands it on.
    CHECK(Fake::ActiveForm() == &main);
}

void withoutMainFormTheBoxHasNoOwner() {
    TFakeSession session;
    session.form.reset();
    Application->Dispatch([] { throw Exception("Kaputt"); });
    COMPARE(Fake::ErrorBoxes().size(), std::size_t(1));
    CHECK(Fake::ErrorBoxes().front().Owner == nullptr);
    COMPARE(Fake::ErrorBoxes().front().Font.Name, TFont{}.Name);
}

class TNoCanvas : public TNativeCanvas {
public:
    void FillRect(const TRect&, TColor) override {}
    void Line(int, int, int, int, TColor) override {}
    void Text(const TRect&, int, int, const std::string&, TColor) override {}
};

void paintErrorWaitsForTheEventLoop() {
    TFakeSession session;
    TPaintBox& box = *session.form->AddControl<TPaintBox>();
    box.OnPaint = [](TObject*) { throw Exception("Zeichnen misslungen"); };
    TNoCanvas canvas;
    box.Paint(canvas);
    // No modal box inside a paint: it opens once the paint is over.
    CHECK(Fake::ErrorBoxes().empty());
    Application->ProcessMessages();
    COMPARE(Fake::ErrorBoxes().size(), std::size_t(1));
    COMPARE(Fake::ErrorBoxes().front().Text, std::string("Zeichnen misslungen."));
}

} // namespace

int main(int argc, char** argv) {
    return PlainTest::Run(argc, argv,
                          {{"textEndsWithAFullStop", textEndsWithAFullStop},
                           {"ctrlCCopiesTitleTextAndButton", ctrlCCopiesTitleTextAndButton},
                           {"mainFormOwnsTheBox", mainFormOwnsTheBox},
                           {"withoutMainFormTheBoxHasNoOwner", withoutMainFormTheBoxHasNoOwner},
                           {"paintErrorWaitsForTheEventLoop", paintErrorWaitsForTheEventLoop}});
}
