#include "app/startup.h"

// A GUI-subsystem program: MinGW's start-up code calls main without a console.
int main() { return duskpane::runProgram(); }
