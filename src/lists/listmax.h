#pragma once
// The size of a list as its setting stores it: ClipEntriesMax, PermEntriesMax and ToDoEntriesMax
// each hold the highest entry index (the number of entries minus one).
#include <QString>

namespace lists {

// The highest entry index a list may hold, from the stored text of its size setting. The settings
// dialog writes 2 to 99; anything else that may stand there is held to what the lists can take:
// a text that is no number (or one out of range), or a number below 2, counts as the default 49;
// a number above 100 counts as 100, the last of the 101 text slots. A fraction is cut off.
// Every reader of the three settings (readers of the list files, the poll, the tabs) goes
// through here.
int ListMaxIndex(const QString& stored);

}  // namespace lists
