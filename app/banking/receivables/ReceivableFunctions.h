// The menu codes of the receivables listings: FKV11, FKV11DEV and FKV10.
#pragma once

void RegisterReceivableFunctions();
