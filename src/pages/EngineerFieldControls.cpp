/*
 * Turns the rows of the field table into the engineer page's plain controls. addRows gives each
 * field of a group a label and either a combo box or a line edit, places them in the group's grid,
 * and records the row's index under its control name in m_byControl. When the user changes a
 * control, comboChanged or editChanged runs, unless `filling` is set; it either runs a handler
 * registered through setHandler or writes the field through the FieldWriter, then emits
 * fieldWritten. refresh shows every row again with its signals blocked, and applyCaptions switches
 * every label and combo item to another caption column.
 */
#include "pages/EngineerFieldControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>

namespace gm {

namespace {

// Two hex digits, three decimal digits: wide enough for "255" or "-128" and no wider.
constexpr int kShortEditWidth = 34;
// Width used by DecimalWord and UsbId rows.
constexpr int kWordEditWidth = 44;
// Width used by UsbDesc rows.
constexpr int kTextEditWidth = 120;

// Converts using the view's pointer and length, so the text does not need a terminating null.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Takes only what a user could type into the row's edit: digits, hex digits, one leading '-',
// printable characters for the product string, and no more of them than the field holds.
class FieldValidator final : public QValidator {
public:
    FieldValidator(const EngineerField& field, QObject* parent)
        : QValidator(parent), m_field(field) {}
    // Returns only Acceptable or Invalid and never Intermediate, so a keystroke that leaves text
    // the field refuses is rejected at once. The cursor position is ignored.
    State validate(QString& input, int&) const override {
        return m_field.acceptsText(input.toStdString()) ? Acceptable : Invalid;
    }

private:
    // Held by reference, so the field must outlive the edit that owns this validator.
    const EngineerField& m_field;
};

int editWidth(const EngineerField& field) {
    switch (field.kind) {
    case EngineerFieldKind::DecimalWord:
    case EngineerFieldKind::UsbId:
        return kWordEditWidth;
    case EngineerFieldKind::UsbDesc:
        return kTextEditWidth;
    default:
        return kShortEditWidth;
    }
}

} // namespace

// The grid is installed as the group's layout, and gridOf depends on that.
QGroupBox* engineerGroup(QWidget* parent, const QString& name, const QString& title) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    return group;
}

// Returns null if the group's layout is not a QGridLayout, as it would be for a group not built by
// engineerGroup.
QGridLayout* gridOf(QGroupBox* group) {
    return qobject_cast<QGridLayout*>(group->layout());
}

QString engineerCaption(const EngineerCaption& caption, CaptionColumn column) {
    return caption.row >= 0 ? qs(builtInCaption(caption.row, column)) : qs(caption.text);
}

EngineerFieldControls::EngineerFieldControls(PageContext& context, const bool& filling,
                                             QObject* parent)
    : QObject(parent), m_context(context), m_filling(filling),
      m_writer(context.link, context.config.copies, context.bulkTransfer) {
    // The handlers find their row by index, so the rows may move as they are added.
    m_rows.reserve(engineerFields().size());
}

// With 5 fields and 2 columns, perColumn is 3. DownFirst puts fields 0..2 in grid columns 0/1 and
// fields 3..4 in columns 2/3. AcrossFirst fills grid row 0 with fields 0 and 1, then row 1, then
// row 2. Both return 3. A group with no fields returns 0, and a columns value below 1 counts as 1.
int EngineerFieldControls::addRows(QWidget* owner, QGridLayout* grid, std::string_view group,
                                   int columns, int firstRow, Order order) {
    const std::vector<const EngineerField*> fields = engineerFieldsOf(group);
    const int count = static_cast<int>(fields.size());
    columns = std::max(columns, 1);
    const int perColumn = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        m_rows.push_back(Row{fields[static_cast<std::size_t>(i)]});
        Row& row = m_rows.back();
        // emplace does not overwrite, so if a control name repeats, the name keeps pointing at its
        // first row.
        m_byControl.emplace(row.field->control, m_rows.size() - 1);
        QWidget* control = createControl(owner, row);
        const bool down = order == Order::DownFirst;
        const int gridRow = firstRow + (down ? i % perColumn : i / columns);
        const int gridColumn = 2 * (down ? i / perColumn : i % columns);
        if (row.label)
            grid->addWidget(row.label, gridRow, gridColumn);
        // A FactoryCodeShown edit stays out of the grid and is hidden. It still exists, so refresh
        // fills it and control() returns it.
        if (row.field->kind != EngineerFieldKind::FactoryCodeShown)
            grid->addWidget(control, gridRow, gridColumn + 1);
    }
    return perColumn;
}

QWidget* EngineerFieldControls::createControl(QWidget* owner, Row& row) {
    const EngineerField& field = *row.field;
    // The lambdas capture this index rather than a Row reference and look the row up when the
    // signal fires.
    const std::size_t index = m_rows.size() - 1;
    if (!field.label.empty()) {
        row.label = new QLabel(engineerCaption(field.caption, CaptionColumn::English), owner);
        row.label->setObjectName(qs(field.label));
    }
    if (field.isCombo()) {
        row.combo = new QComboBox(owner);
        row.combo->setObjectName(qs(field.control));
        row.combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        for (const EngineerCaption& item : field.items)
            row.combo->addItem(engineerCaption(item, CaptionColumn::English));
        connect(row.combo, &QComboBox::currentIndexChanged, this,
                [this, index](int item) { comboChanged(m_rows[index], item); });
        return row.combo;
    }
    row.edit = new QLineEdit(owner);
    row.edit->setObjectName(qs(field.control));
    row.edit->setMaxLength(field.maxLength());
    row.edit->setValidator(new FieldValidator(field, row.edit));
    row.edit->setFixedWidth(editWidth(field));
    if (field.kind == EngineerFieldKind::FactoryCodeShown)
        row.edit->hide();
    // Only what the user types is sent; the page's own refreshes set the text silently.
    connect(row.edit, &QLineEdit::textEdited, this,
            [this, index](const QString& text) { editChanged(m_rows[index], text); });
    return row.edit;
}

void EngineerFieldControls::setHandler(std::string_view control, Handler handler) {
    // A second handler for the same control replaces the first.
    m_handlers.insert_or_assign(std::string(control), std::move(handler));
}

// Only combo rows consult the handlers. fieldWritten is emitted after either path, whatever the
// write returned.
void EngineerFieldControls::comboChanged(const Row& row, int item) {
    if (m_filling)
        return;
    m_context.hideAllMenus();
    if (const auto handler = m_handlers.find(row.field->control); handler != m_handlers.end()) {
        handler->second(item, {});
        emit fieldWritten(qs(row.field->control));
        return;
    }
    EngineerFieldInput input;
    input.item = item;
    if (profileChange)
        input.profile = profileChange();
    (void)writeEngineerField(*row.field, m_writer, m_context.config.copies, input);
    emit fieldWritten(qs(row.field->control));
}

// Handlers are not consulted here and menus are not hidden. If the write brought the value into
// range, its corrected text goes back into the edit with the edit's signals blocked.
void EngineerFieldControls::editChanged(const Row& row, const QString& text) {
    if (m_filling)
        return;
    const std::string typed = text.toStdString();
    const EngineerFieldWrite write =
        writeEngineerField(*row.field, m_writer, m_context.config.copies, {kNoItem, typed, {}});
    if (write.correctedText) {
        const QSignalBlocker blocker(row.edit);
        row.edit->setText(QString::fromStdString(*write.correctedText));
    }
    emit fieldWritten(qs(row.field->control));
}

// A combo item at or beyond the box's item count is shown as kNoItem. Signals are blocked, so
// showing a row never writes it.
void EngineerFieldControls::show(const Row& row) {
    const EngineerFieldView view = showEngineerField(*row.field, m_context.config);
    if (row.combo) {
        const QSignalBlocker blocker(row.combo);
        row.combo->setCurrentIndex(view.item < row.combo->count() ? view.item : kNoItem);
    } else if (row.edit) {
        const QSignalBlocker blocker(row.edit);
        row.edit->setText(QString::fromStdString(view.text));
    }
}

void EngineerFieldControls::refresh() {
    for (const Row& row : m_rows)
        show(row);
}

// Assumes each combo's items match field->items in order, as createControl added them.
void EngineerFieldControls::applyCaptions(CaptionColumn column) {
    for (const Row& row : m_rows) {
        if (row.label)
            row.label->setText(engineerCaption(row.field->caption, column));
        if (!row.combo)
            continue;
        const QSignalBlocker blocker(row.combo);
        for (std::size_t i = 0; i < row.field->items.size(); ++i)
            row.combo->setItemText(static_cast<int>(i),
                                   engineerCaption(row.field->items[i], column));
    }
}

// Null for an unknown name. Otherwise returns the row's combo box, or its edit if the row has no
// combo.
QWidget* EngineerFieldControls::control(std::string_view name) const {
    const auto found = m_byControl.find(name);
    if (found == m_byControl.end())
        return nullptr;
    const Row& row = m_rows[found->second];
    return row.combo ? static_cast<QWidget*>(row.combo) : row.edit;
}

// Null when the name is unknown or the row has no label.
QLabel* EngineerFieldControls::label(std::string_view name) const {
    const auto found = m_byControl.find(name);
    return found == m_byControl.end() ? nullptr : m_rows[found->second].label;
}

} // namespace gm
