#include "CardPictures.h"

#include "CardImages.h"
#include "TImage.h"

#include <string>

void ShowCard(TImage* box, CardCode code) {
    box->Picture->LoadFromFile(CardImagePath(code));
    box->SetAccessibleName(std::string(CardDisplayName(code)));
}

void ShowPile(TImage* box, TPileState state) {
    box->Picture->LoadFromFile(PileImagePath(state));
    box->SetAccessibleName(std::string(PileDisplayName(state)));
}
