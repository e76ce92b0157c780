// Compiled only by the sealed_platform test, which expects the second include to fail.
#include "TForm1.h"

#include <QWidget>

int main() {}
