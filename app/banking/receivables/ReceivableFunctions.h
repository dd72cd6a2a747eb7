// The menu codes of the receivables listings: FKV11 and FKV11DEV.
#pragma once

void RegisterReceivableFunctions();
