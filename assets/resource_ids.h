#pragma once
// Ids of the resources linked into Duskpane.exe; shared by the resource script and the code.
#define DUSKPANE_ICON 101
