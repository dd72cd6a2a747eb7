// Registers the windows of "AUTOCASH" and "POSTA".
#pragma once

void RegisterPaymentFunctions();
