/*
 * Holds the one list that both the table's creation and the writing of a new input set walk
 * through, so the two agree on column names and order. Each row pairs a database column with its
 * source and, where it is loaded back, with a component.
 */
#include "app/InputSetColumns.h"

#include "app/MountCatalogue.h"

namespace app {

const std::array<InputSetColumn, inputSetColumnCount>& inputSetColumns()
{
    using enum InputSetSource;
    // Rows whose component is `{}` are saved but not loaded. The two FieldValue, 25 FieldText and
    // four mount-column rows together cover the 31 calculation inputs, so a new input needs a row
    // here as well to be saved.
    static const std::array<InputSetColumn, inputSetColumnCount> columns { {
        { inputSetModelColumn, Model, "EditМодель" },
        { "Дата", Date, {} },
        { "ОпораПеред", FrontMount, "LabelОпораП" },
        { "ОпораЗад", RearMount, "LabelОпораЗ" },
        { "Lопперед", FieldValue, "NELперед" },
        { "Lопзад", FieldValue, "NELзад" },
        { "Мдв(Nm)", FieldText, "NEМдв" },
        { "Кдин", FieldText, "NEКдин" },
        { "УголОпорПеред", FieldText, "NEαперед" },
        { "УголОпорЗад", FieldText, "NEαзад" },
        { "УголСилагр", FieldText, "NEαсил" },
        { "Ллев(m)", FieldText, "NEЛлев" },
        { "Лправ(m)", FieldText, "NEЛправ" },
        { "ЛА(m)", FieldText, "NEЛА" },
        { "АК(m)", FieldText, "NEАК" },
        { "ВА(m)", FieldText, "NEВА" },
        { "АГ(m)", FieldText, "NEАГ" },
        { "КИ(m)", FieldText, "NEКИ" },
        { "ИБ(m)", FieldText, "NEИБ" },
        { "Илев(m)", FieldText, "NEИлев" },
        { "Иправ(m)", FieldText, "NEИправ" },
        { "БД(m)", FieldText, "NEБД" },
        { "БЕ(m)", FieldText, "NEБЕ" },
        { "mКПП(kg)", FieldText, "NEmКПП" },
        { "mкард(kg)", FieldText, "NEmкард" },
        { "mкронперед(kg)", FieldText, "NEmкронПе" },
        { "mкронзад(kg)", FieldText, "NEmкронЗад" },
        { "mдвиг(kg)", FieldText, "NEmдвиг" },
        { "mдетстык(kg)", FieldText, "NEmстык" },
        { "mкомпрес(kg)", FieldText, "NEmкомпр" },
        { "mболт(kg)", FieldText, "NEmболт" },
        { "ФИО", UserFullName, "EditФИО" },
        { "Пользователь", UserName, {} },
        { "ЖёсткостьRП(N/m)", FrontMountColumn, "NEСпn", mountColumn::radialStiffness },
        { "ЖёсткостьRЗ(N/m)", RearMountColumn, "NEСзn", mountColumn::radialStiffness },
        { "ЖёсткостьtП(N/m)", FrontMountColumn, "NEСпt", mountColumn::axialStiffness },
        { "ЖёсткостьtЗ(N/m)", RearMountColumn, "NEСзt", mountColumn::axialStiffness },
    } };
    return columns;
}

} // namespace app
