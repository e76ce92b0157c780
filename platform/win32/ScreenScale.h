// The layout counts in pixels at 96 dots per inch. The program declares itself aware of the
// system's resolution, so Windows does not stretch its window as a bitmap: it scales every
// position, size and font itself, and the text stays sharp.
#pragma once

// The system's resolution, fixed for the process's lifetime.
int ScreenDpi();
// Layout pixels to the screen's, and back.
int ToDevice(int logical);
int ToLogical(int device);
