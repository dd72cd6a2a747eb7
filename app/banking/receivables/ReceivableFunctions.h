// The menu codes of the receivables listings: FKV11, FKV11DEV, FKV10 and FKV74.
#pragma once

void RegisterReceivableFunctions();
