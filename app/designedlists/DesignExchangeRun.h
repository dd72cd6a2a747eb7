// The worker of the exchange windows: the file work runs in a thread under
// the progress window, the workbook and zip work on the window thread.
#pragma once

#include "app/designedlists/engine/DesignExchange.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace designedlists {

// Runs fn on the window thread and waits for it.
void OnWindowThread(const std::function<void()>& fn);

// Runs work under the progress window titled title; messages get what it
// told (also its failure). False when it was cancelled or failed.
using TExchangeWork = std::function<void(const TExchangeHooks& hooks, QStringList& messages)>;
bool RunExchange(const QString& title, const TExchangeWork& work, QStringList& messages);

} // namespace designedlists
