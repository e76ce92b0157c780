/*
 * Puts text on the system clipboard through Qt's application-wide clipboard.
 */
#include "TClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void TClipboard::SetAsText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
