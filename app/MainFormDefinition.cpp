#include "MainFormDefinition.h"

#include "CardCatalogue.h"
#include "InitialPictures.h"
#include "TForm1.h"

namespace {

// The initial pictures show what these pile states show.
constexpr std::string_view Blank = PileDisplayName(TPileState::Empty);
constexpr std::string_view Fan = PileDisplayName(TPileState::WithCards);

const TControlDefinition<TForm1> Controls[] = {
    {.Field = &TForm1::Image1,
     .Name = "Image1",
     .Bounds = {317, 21, 137, 209},
     .Stretch = true,
     .Picture = &InitialPicture::Blank,
     .AccessibleName = Blank},
    {.Field = &TForm1::Image2,
     .Name = "Image2",
     .Bounds = {479, 21, 137, 209},
     .Stretch = true,
     .Picture = &InitialPicture::Blank,
     .AccessibleName = Blank},
    {.Field = &TForm1::Image3,
     .Name = "Image3",
     .Bounds = {317, 242, 137, 209},
     .Stretch = true,
     .Picture = &InitialPicture::FanRight,
     .AccessibleName = Fan},
    {.Field = &TForm1::Image4,
     .Name = "Image4",
     .Bounds = {479, 242, 137, 209},
     .Stretch = true,
     .Picture = &InitialPicture::FanLeft,
     .AccessibleName = Fan},
    {.Field = &TForm1::Label1,
     .Name = "Label1",
     .Bounds = {63, 379, 138, 24},
     .Caption = "Geschwindigkeit",
     .BigFont = true},
    {.Field = &TForm1::Label2,
     .Name = "Label2",
     .Bounds = {63, 314, 60, 24},
     .Caption = "schnell",
     .BigFont = true},
    {.Field = &TForm1::Label3,
     .Name = "Label3",
     .Bounds = {63, 450, 71, 24},
     .Caption = "langsam",
     .BigFont = true},
    {.Field = &TForm1::Label4,
     .Name = "Label4",
     .Bounds = {468, 463, 5, 24},
     .Caption = "",
     .BigFont = true},
    {.Field = &TForm1::Button1,
     .Name = "Button1",
     .Bounds = {31, 249, 215, 39},
     .Caption = "Beide Stapel aufblättern",
     .BigFont = true,
     .TabOrder = 0,
     .Handler = &TForm1::Button1Click},
    {.Field = &TForm1::ScrollBar1,
     .Name = "ScrollBar1",
     .Bounds = {41, 320, 16, 150},
     .TabOrder = 1,
     .Handler = &TForm1::ScrollBar1Change,
     .Scrolling = TScrollBarState{.Vertical = true,
                                  .Min = 0,
                                  .Max = 100,
                                  .Position = 0,
                                  .SmallChange = 1,
                                  .LargeChange = 1,
                                  .PageSize = 0},
     .AccessibleName = "Geschwindigkeit"},
    {.Field = &TForm1::Button2,
     .Name = "Button2",
     .Bounds = {31, 15, 215, 39},
     .Caption = "Stapel 1 mischen",
     .BigFont = true,
     .TabOrder = 2,
     .Handler = &TForm1::Button2Click},
    {.Field = &TForm1::Button3,
     .Name = "Button3",
     .Bounds = {31, 73, 215, 40},
     .Caption = "Stapel 2 mischen",
     .BigFont = true,
     .TabOrder = 3,
     .Handler = &TForm1::Button3Click},
    {.Field = &TForm1::Button4,
     .Name = "Button4",
     .Bounds = {31, 132, 215, 39},
     .Caption = "Stapel 1 aufblättern",
     .BigFont = true,
     .TabOrder = 4,
     .Handler = &TForm1::Button4Click},
    {.Field = &TForm1::Button5,
     .Name = "Button5",
     .Bounds = {31, 190, 215, 40},
     .Caption = "Stapel 2 aufblättern",
     .BigFont = true,
     .TabOrder = 5,
     .Handler = &TForm1::Button5Click},
};

// Beside the controls, not among them: the window keeps its controls as they were, and the menu
// only opens the statistics window.
const TMenuItemDefinition<TForm1> PopupMenuItems[] = {
    {.Field = &TForm1::Statistik1,
     .Name = "Statistik1",
     .Caption = "Statistik …",
     .ShortCut = {VirtualKey::F2},
     .OnClick = &TForm1::Statistik1Click},
};

} // namespace

const TFormDefinition<TForm1>& MainFormDefinition() {
    static const TFormDefinition<TForm1> definition{
        .Caption = "Quendravo Problem",
        .Bounds = {241, 119, 653, 530},
        .Font = {"MS Sans Serif", 10},
        .BigFont = {"MS Sans Serif", 19},
        .OnCreate = &TForm1::FormCreate,
        .Controls = Controls,
        .PopupMenu = TPopupMenuDefinition<TForm1>{.Field = &TForm1::PopupMenu1,
                                                  .Name = "PopupMenu1",
                                                  .Items = PopupMenuItems},
    };
    return definition;
}
