// "Beállítások" of the file manager: how pages are scanned into a store (the
// device, the colour mode and, per mode, resolution, JPEG quality and
// brightness) and whether added documents are compressed. The values stay
// in the user's settings from one run to the next as one fixed record
// beside the dialog's placement.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

// The colour modes, the radio index of "A digitalizálás formátuma".
enum TSFSScanMode { smBlackWhite, smGrey, smColour };
inline constexpr int kSFSScanModeCount = 3;

class TfrmSFSOptions : public QDialog {
    Q_OBJECT
public:
    // The bytes of the stored record.
    static constexpr int RecordSize = 257;

    explicit TfrmSFSOptions(QWidget* owner = nullptr);

    // The installed sources by name; an entry's place is its id. The stored
    // source is selected when it is among them.
    void SetSources(const QStringList& names);

    // Page 0 general, 1 scanning, 2 compression; shown modally, true after
    // "&Rendben" (which stores the values). Cancel brings the stored values
    // back.
    bool ShowPage(int index);

    int ColourMode() const;
    bool Duplex() const;
    // The selected source's id; -1 with no entry selected.
    int SourceId() const;
    // Per colour mode; a mode outside 0 to 2 gives -1 (false for the flag).
    int Resolution(int mode) const;
    int JpegQuality(int mode) const;
    bool AutoBright(int mode) const;
    int Brightness(int mode) const;
    int Contrast(int mode) const;
    // Whether a document of this name is stored compressed: with the switch
    // on and its extension not in the list (any case).
    bool CompressDocument(const QString& name) const;

    QTabWidget* pcPages;
    QComboBox* sSource;
    QGroupBox* sFormat;
    QButtonGroup* sFormatButtons;
    std::array<QSpinBox*, kSFSScanModeCount> sDPI;
    std::array<QSpinBox*, kSFSScanModeCount> sCompress;
    std::array<QCheckBox*, kSFSScanModeCount> sAutoBright;
    std::array<QSpinBox*, kSFSScanModeCount> sBrightness;
    std::array<QSpinBox*, kSFSScanModeCount> sContrast;
    QCheckBox* sDuplex;
    QCheckBox* cCompress;
    QLineEdit* cSkipExt;

private:
    void BuildLayout();
    QWidget* AddPage(const QString& tab, const QString& header);
    // The stored record onto the controls; with none stored they keep their
    // values, and one that cannot be read whole leaves the per-mode values
    // at 94 DPI, quality 75, no automatic brightness, brightness and
    // contrast 0.
    void LoadSettings();
    void SaveSettings();
    QByteArray Record() const;
    void ApplyRecord(const QByteArray& record);
    void SelectSource(const QString& name);

    QString storedSource_;
};
