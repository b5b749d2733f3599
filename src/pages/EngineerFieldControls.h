#pragma once

#include "operations/FieldWriter.h"
#include "pages/PageContext.h"
#include "shell/EngineerFields.h"
#include "skin/CaptionTable.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace gm {

// The plain field controls of the engineer page, made from the rows of the field table: a label
// and a combo box or an edit per row, laid into a group's grid. After each read every control
// shows its field; a change the user makes goes out at once through the row's write, and an
// edit whose value was brought into range shows the corrected text.
class EngineerFieldControls : public QObject {
    Q_OBJECT

public:
    // `filling`: set while the page shows the working copies, so nothing set then is sent.
    EngineerFieldControls(PageContext& context, const bool& filling, QObject* parent);

    // How the rows of a group fill the grid's column pairs.
    enum class Order { DownFirst, AcrossFirst };

    // The rows of `group` as label/control pairs in `columns` column pairs of `grid`, from grid
    // row `firstRow`: top to bottom then left to right, or (AcrossFirst) a grid row at a time.
    // Returns the grid rows used.
    int addRows(QWidget* owner, QGridLayout* grid, std::string_view group, int columns = 1,
                int firstRow = 0, Order order = Order::DownFirst);

    // Every control from the working copies; sends nothing.
    void refresh();
    void applyCaptions(CaptionColumn column);

    [[nodiscard]] QWidget* control(std::string_view name) const;
    [[nodiscard]] QLabel* label(std::string_view name) const;

    // What a profile or profile-colour change needs besides its own combo box.
    std::function<EngineerProfileChange()> profileChange;

    // A row whose change does more than its field write (the report rate restarts the mouse):
    // its handler runs instead of the row's write.
    using Handler = std::function<void(int item, const QString& text)>;
    void setHandler(std::string_view control, Handler handler);

signals:
    // A row's value was stored and sent (or refused); the page re-shows what depends on it.
    void fieldWritten(const QString& control);

private:
    struct Row {
        const EngineerField* field = nullptr;
        QLabel* label = nullptr;
        QComboBox* combo = nullptr;
        QLineEdit* edit = nullptr;
    };

    QWidget* createControl(QWidget* owner, Row& row);
    void comboChanged(const Row& row, int item);
    void editChanged(const Row& row, const QString& text);
    void show(const Row& row);

    PageContext& m_context;
    const bool& m_filling;
    FieldWriter m_writer;
    std::vector<Row> m_rows;
    std::map<std::string, std::size_t, std::less<>> m_byControl;
    std::map<std::string, Handler, std::less<>> m_handlers;
};

// A caption in the column the system locale chose.
QString engineerCaption(const EngineerCaption& caption, CaptionColumn column);

// A group box of the engineer page with a grid for its rows.
QGroupBox* engineerGroup(QWidget* parent, const QString& name, const QString& title);
QGridLayout* gridOf(QGroupBox* group);

} // namespace gm
