/*
 * Builds the German messages of the file, JPEG and picture-format exceptions from their arguments.
 */
#include "Exception.h"

EFOpenError::EFOpenError(const std::string& path)
    : Exception("Datei " + path + " kann nicht geöffnet werden") {}

EJPEG::EJPEG(int messageCode)
    : Exception("JPEG-Fehler #" + std::to_string(messageCode)), code(messageCode) {}

EInvalidGraphic::EInvalidGraphic(const std::string& extension)
    : Exception("Unbekannte Bilddateierweiterung (." + extension + ")") {}
