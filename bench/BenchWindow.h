// What the benchmarks of the main window share: the program's place and its window as at start.
#pragma once

class TForm1;

// Enters the folder that holds the picture folder, as the program runs where its pictures are;
// false, with a message, where there is none.
bool EnterPictureFolder(const char* pictureFolder);

// Makes form the program's main window and creates it as the program does at start.
void StartMainForm(TForm1& form);
