// The main program. "--make-demo <root> <dictionary> <templates>" makes a
// demo installation with one company instead of starting.
#include "app/startup/DemoInstallation.h"
#include "app/startup/ProgramBody.h"

#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--make-demo") == 0)
        return MakeDemoInstallation(argc - 2, argv + 2);
    return RunMainProgram(argc, argv);
}
