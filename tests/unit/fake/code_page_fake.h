#pragma once
// State of the fake code page: the system's code page for non-Unicode programs.
namespace duskpane::fake {

struct CodePageFake {
    unsigned ansiCodePage = 936;
};

CodePageFake& codePageFake();
void resetCodePageFake();

}  // namespace duskpane::fake
