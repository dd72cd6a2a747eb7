// Suspends a widget's updating while many of its items change, so that it is
// redrawn once; restored also when the work fails.
#pragma once

#include <QWidget>

class TUpdateSuspender {
public:
    explicit TUpdateSuspender(QWidget* widget) : widget_(widget), wasEnabled_(widget->updatesEnabled())
    {
        widget_->setUpdatesEnabled(false);
    }
    ~TUpdateSuspender() { widget_->setUpdatesEnabled(wasEnabled_); }
    TUpdateSuspender(const TUpdateSuspender&) = delete;
    TUpdateSuspender& operator=(const TUpdateSuspender&) = delete;

private:
    QWidget* widget_;
    bool wasEnabled_;
};
