// A picture box. With Stretch on it draws its picture scaled to fill the whole box, without keeping
// the aspect ratio. A new picture only marks the box for repainting.
#pragma once

#include "TControl.h"
#include "TPicture.h"

#include <memory>

class TForm;

class TImage : public TControl {
public:
    explicit TImage(TForm& owner);
    ~TImage() override;

    bool Stretch() const { return stretch; }
    void SetStretch(bool on);

private:
    void PictureChanged();

    std::unique_ptr<TPicture> picture;
    bool stretch = false;

public:
    TPicture* const Picture;
};
