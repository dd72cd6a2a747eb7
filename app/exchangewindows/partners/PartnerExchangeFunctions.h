// Registers the partner exchange window for its menu code.
#pragma once

void RegisterPartnerExchangeFunctions();
