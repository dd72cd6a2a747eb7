// The voucher manager's menu code, FKV502.
#pragma once

void RegisterVoucherManagerFunctions();
