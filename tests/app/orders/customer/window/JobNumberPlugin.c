/* The job-number library as the order window's tests see it: the answer is
 * "MSZ000000001" when the program's look-up finds that job number on file,
 * else empty. */
#include "base/plugins/PluginInterface.h"

#include <string.h>

void MuszamGen(char* result, int size, const char* orderNumber, UgyvJobNumberExists exists, void* context)
{
    static const char job[] = "MSZ000000001";
    (void)orderNumber;
    if (size <= 0)
        return;
    result[0] = '\0';
    if (exists != 0 && exists(context, job) && size > (int)strlen(job))
        strcpy(result, job);
}
