#pragma once

#include "device/Frames.h"
#include "pages/Page.h"
#include "pages/PageContext.h"
#include "skin/CaptionTable.h"

#include <QObject>
#include <QSize>
#include <array>

class QCheckBox;
class QGroupBox;

namespace gm {

class ClickLabel;

// The engineer page gbPage7 (1256 x 680, no skin picture): the banner Img_Logo4 (its double
// clicks are the access-code gesture), the close button Btn_Close, and the detection check boxes
// of gbTest that show the mouse's own keys while they are held.
class EngineerPage : public QObject, public Page {
    Q_OBJECT

public:
    static constexpr QSize kSize{1256, 680};

    EngineerPage(QGroupBox* page, PageContext context);
    ~EngineerPage() override;

    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) override;
    void applyTexts(const LanguageTexts& texts) override;
    void RefreshUI() override;

    // The captions that follow the system locale, from the built-in caption table.
    void applyCaptionTable(CaptionColumn column);
    // The detection check box of a key.
    void setDetectionCheck(StatusEvent key, bool checked);

signals:
    void bannerDoubleClicked();
    // A press on the page's background or banner: menus away, then the window follows the
    // pointer.
    void backgroundPressed();
    void moveRequested();
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* m_page;
    PageContext m_context;
    ClickLabel* m_logo = nullptr;
    QGroupBox* m_test = nullptr;
    std::array<QCheckBox*, 4> m_detectionChecks{};
};

} // namespace gm
