// The sales table's menu code ERTTABLE.
#pragma once

void RegisterSalesFunctions();
