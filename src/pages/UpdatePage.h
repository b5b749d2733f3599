#pragma once

#include "operations/PatchCode.h"
#include "pages/Page.h"
#include "pages/PageContext.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace gm {

class SkinButton;
struct DeviceSession;

// What the Update page takes from the window once it has found its device search.
struct UpdateServices {
    DeviceSession* session = nullptr;
    // OpenDialog3: a patch-code file ("LoadFile(*.bin)"); empty on Cancel.
    std::function<QString()> chooseFile;
    // A message box with a text of its own (a file that could not be taken).
    std::function<void(const QString&)> showText;
};

// The Update page gbPage5: the picture Img_P5 (the window's), the caption lbl_BINPath, the path
// of the loaded file lbl_LoadBIN, and two skinned buttons: "Load File" (Btn_LoadBIN) reads a
// patch-code file and sends nothing, "Update" (Btn_Program) writes it to the mouse and restarts
// it. Opening the page forgets the file.
class UpdatePage : public QObject, public Page {
    Q_OBJECT

public:
    UpdatePage(QWidget* page, PageContext context);
    ~UpdatePage() override;

    void attach(UpdateServices services);

    // Group I of the page layout: font size and colour, the places of the labels and buttons.
    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) override;
    // Str442, Str440, Str441 and the language's font.
    void applyTexts(const LanguageTexts& texts) override;
    void RefreshUI() override {}
    // Btn_Update_0Click: lbl_LoadBIN emptied, the loaded file forgotten.
    void pageOpened() override;

    [[nodiscard]] bool fileLoaded() const { return m_update.loaded(); }

private:
    // Btn_LoadBINClick, Btn_ProgramClick.
    void loadClicked();
    void programClicked();

    PageContext m_context;
    UpdateServices m_services;
    PatchCodeUpdate m_update;
    QLabel* m_caption = nullptr;
    QLabel* m_path = nullptr;
    std::unique_ptr<SkinButton> m_load;
    std::unique_ptr<SkinButton> m_program;
};

} // namespace gm
