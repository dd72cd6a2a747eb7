// The knowledge base "Ismerettár". "--make-demo <root> <KBAS.BFL> <Null
// folder> <seed folder>" adds the demo's "Help" database and users to an
// installation instead of starting.
#include "tools/kbas/demo/KbasDemo.h"
#include "tools/kbas/main/KbasProgram.h"

#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--make-demo") == 0)
        return kbas::MakeKbasDemo(argc - 2, argv + 2);
    return kbas::RunKbas01(argc, argv);
}
