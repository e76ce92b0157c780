// Where each card face and pile state lies in the picture folder.
#pragma once

#include "CardCatalogue.h"

#include <string>

// The folder, the card's file stem and the extension, built anew on every call. Codes outside 1
// to 32 have no stem, so the result is the folder followed directly by the extension.
std::string CardImagePath(CardCode code);

std::string PileImagePath(TPileState state);
