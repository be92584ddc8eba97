#pragma once

namespace duskpane {

// Starts GDI+ into the picture preparation's token slot unless it holds a
// token already; true when the slot holds one afterwards.
bool startImaging();
// Shuts the token in the slot down and empties the slot; false when it was empty.
bool stopImaging();

}  // namespace duskpane
