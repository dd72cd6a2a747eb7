// The partner manager's menu codes: FKV501 and the narrower ISZ02, KOVA02
// and CRM01, each a window of its own (the menu sets its "ViewFlags").
#pragma once

void RegisterPartnerManagerFunctions();
