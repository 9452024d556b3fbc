// The e-delivery tag byte for byte as each form's window calculates it from
// a stored return and the active client: the form's name, CORR (C) winning
// over CORR (G), and no tag without an e-mail or a TIN. One row per case;
// a form adds its rows.
#include "FormsTestSupport.h"

namespace {

struct TEDeliveryCase {
    int Row;
    bool G, C;
    const char* Email;
    const char* Tin;
    const char* Tag;
};

constexpr TEDeliveryCase kEDeliveryCases[] = {
    {19, false, false, "Pat.Doe@Example.COM", "987654321",
     "^^2012^1098-E^123456789^FOX & SONS  INC ^987654321^pat.doe@example.com^^"},
    {19, true, false, "pat@x.us", "987654321", "^^2012^1098-E CORR-G^123456789^FOX & SONS  INC ^987654321^pat@x.us^^"},
    {19, true, true, "pat@x.us", "987654321", "^^2012^1098-E CORR-C^123456789^FOX & SONS  INC ^987654321^pat@x.us^^"},
    {19, false, false, "", "987654321", ""},
    {19, false, false, "pat@x.us", "", ""},
};

class EDeliveryTagWindow : public FormWindowTest {};

} // namespace

TEST_F(EDeliveryTagWindow, EachFormsWindowTagsItsReturnByteForByte)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("123456789"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("Fox & Sons, Inc."));
    for (const TEDeliveryCase& c : kEDeliveryCases) {
        SCOPED_TRACE(QString(FormTypeRow(c.Row).FormName).toStdString());
        AddReturns(c.Row, QStringLiteral("ACME"),
                   {{{"TIN", c.Tin}, {"Name1", "PAT"}, {"Email", c.Email}, {"CorrectedG", c.G}, {"CorrectedC", c.C}}});
        TFormTemplate* window = OpenForm(c.Row);
        ASSERT_NE(window, nullptr);
        window->Returns().SetIndexName(QStringLiteral("IX_DEFAULT"));
        window->Returns().Last();
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("EDelivers")).AsString(), QLatin1String(c.Tag))
            << c.Email;
        Close(window);
    }
}
