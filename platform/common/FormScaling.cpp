/*
 * Works out the window font height for the screen's resolution, and the ratio that scales the
 * form's layout.
 */
#include "FormScaling.h"

#include "MulDiv.h"

TFormScaling ComputeFormScaling(int screenPixelsPerInch, int designFontHeight,
                                const std::function<int(int fontHeight)>& textHeightAt) {
    TFormScaling scaling{designFontHeight, 1, 1};
    // Only at a resolution other than the design one is the height scaled. For example, 8 on a
    // screen with 1.5 times the design resolution becomes 12.
    if (screenPixelsPerInch != DesignPixelsPerInch)
        scaling.WindowFontHeight =
            MulDiv(designFontHeight, screenPixelsPerInch, DesignPixelsPerInch);
    const int textHeight = textHeightAt(scaling.WindowFontHeight);
    // A measured height of 0 or less leaves the ratio at 1/1, so the layout never collapses.
    if (textHeight != DesignTextHeight && textHeight > 0) {
        scaling.Numerator = textHeight;
        scaling.Denominator = DesignTextHeight;
    }
    return scaling;
}
