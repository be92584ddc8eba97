#include "app/startup.h"

#include "app/host_window.h"
#include "app/instance_guard.h"
#include "app/process_state.h"
#include "platform/code_page.h"
#include "platform/host_window.h"
#include "platform/processes.h"
#include "text/gbk_text.h"

namespace duskpane {

std::string runDirectoryOf(const std::string& executablePath) {
    return splitAtLastSeparator(executablePath, platform::ansiLeadBytes()).folder;
}

int runProgram() {
    // The relative path of the settings editor command and the restart
    // script rely on the current directory being the program's folder.
    const std::string runDirectory = runDirectoryOf(platform::executablePath());
    platform::setCurrentDirectory(runDirectory + "\\");
    platform::initializeOle();

    createProcessState(runDirectory);
    platform::atNormalExit(releaseProcessState);

    platform::registerLoadDialogClass();

    ensureSingleInstance(instanceName, true, instanceWarning, 0, true);

    openHostWindow();
    platform::runMessageLoop();
    return 0;
}

}  // namespace duskpane
