// The strip at the bottom of long-running windows: a status text (or status
// panels) at the left and a progress bar beside it. Windows reset it before
// and after each run, set an information text per record and step it; worker
// threads do so through queued calls, so position and step repaint at once.
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class TllProgress;

class TllCustomProcessBar : public QWidget {
    Q_OBJECT
public:
    explicit TllCustomProcessBar(QWidget* parent = nullptr);

    QString Info() const { return info_; }
    void SetInfo(const QString& text);
    QString InfoCaption() const { return infoCaption_; }
    void SetInfoCaption(const QString& text);
    int InfoWidth() const { return infoWidth_; }
    void SetInfoWidth(int width);
    // The status panels' texts; with none the status part shows the info text.
    QStringList Panels() const { return panels_; }
    void SetPanels(const QStringList& texts);
    void SetPanelText(int index, const QString& text);

    qint64 Min() const;
    qint64 Max() const;
    qint64 Position() const;
    void SetMin(qint64 value);
    void SetMax(qint64 value);
    void SetPosition(qint64 value);
    bool AutoStep() const;
    void SetAutoStep(bool value);
    bool Stepping() const { return stepping_; }
    // True: a moving busy block; false: a bar that fills by position.
    void SetStepping(bool value);
    void StepIt();
    // Empties the texts and panels and puts the position back to Min.
    void Reset();

    // The status part's text as shown (empty while it shows panels).
    QString StatusText() const;
    TllProgress* Progress() const { return progress_; }
    QWidget* StatusPart() const { return status_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();
    void ShowPanels();

    QString info_;
    QString infoCaption_;
    int infoWidth_ = 185;
    QStringList panels_;
    bool stepping_ = true;
    QWidget* status_;
    QLabel* simpleText_;
    QList<QLabel*> panelLabels_;
    TllProgress* progress_;
};

class TllProcessBar : public TllCustomProcessBar {
    Q_OBJECT
public:
    using TllCustomProcessBar::TllCustomProcessBar;
};
