// The small window the unpacking of a downloaded package shows: the step
// it is at, a value and the unpacking's bar.
#pragma once

#include <QWidget>

class QLabel;
class TProcessBar;

namespace kbas {

class TfrmBar : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBar(QWidget* owner);

    // Each sets its label and paints it at once: the work runs on the
    // window thread.
    void SetCaption(const QString& text);
    void SetValue(const QString& text);
    // The bar moved to the share done.
    void SetProgress(int done, int total);

    QLabel* lbCaption;
    QLabel* lbValue;
    TProcessBar* Bar;
};

} // namespace kbas
