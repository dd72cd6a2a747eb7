// The menu codes of the job-number analyses. Apart from the ledger's own
// registration: these windows build on the ledger library.
#pragma once

void RegisterJobFunctions();
