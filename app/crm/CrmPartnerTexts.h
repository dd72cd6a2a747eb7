// Gives the partner index the partners' CRM values as words to index.
#pragma once

// Called once at program start (and by tests that index partners).
void RegisterCrmPartnerTexts();
