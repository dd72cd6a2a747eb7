#include "tools/kova/transfer/InstallTransferWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/transfer/TfrmFiredUser.h"

namespace kova::transfer {

void InstallTransferWindows(common::TKovaCom& com)
{
    com.Windows.ShowFiredUser = [&com] { TfrmFiredUser::ShowUserTransfer(com); };
}

}  // namespace kova::transfer
