/*
 * Lists the form types in one table and answers from it: the whole list, a description by row, or
 * the window type of a description. Registration walks the same table and gives each row a
 * factory, so a form missing from the table gets no window here.
 */
#include "forms/FormDescriptions.h"

#include "forms/1098/Fmt98.h"
#include "forms/1098c/FmT98C.h"
#include "forms/1098e/FmT98E.h"
#include "forms/1098t/FmT98T.h"
#include "forms/3921/Fm3921.h"
#include "forms/3922/Fm3922.h"
#include "forms/5498/Fm5498.h"
#include "forms/5498esa/Fm5498E.h"
#include "forms/5498sa/Fm5498M.h"
#include "forms/a/fmA.h"
#include "forms/b/fmB.h"
#include "forms/c/fmC.h"
#include "forms/cap/fmCAP.h"
#include "forms/div/Fmdivi.h"
#include "forms/g/fmG.h"
#include "forms/h/fmH.h"
#include "forms/int/fmINT.h"
#include "forms/k/fmK.h"
#include "forms/ltc/fmLTC.h"
#include "forms/misc/fmMISC.h"
#include "forms/oid/fmOID.h"
#include "forms/patr/fmPATR.h"
#include "forms/q/fmQ.h"
#include "forms/r/fmR.h"
#include "forms/s/fmS.h"
#include "forms/sa/FmMSA.h"
#include "forms/w2/FmW2.h"
#include "forms/w2c/FmW2C.h"
#include "forms/w2g/FmW2G.h"
#include "frame/FormWindows.h"

namespace {

// Gives window classes of different types one function signature the table can hold. TWindow must
// derive from TFormTemplate and have a default constructor; the caller receives the new object.
template <typename TWindow>
TFormTemplate* NewWindow()
{
    return new TWindow;
}

// An entry with only a description leaves NewWindow null and opens as the plain template.
constexpr TRegisteredForm kFormDescriptions[] = {
    {MiscDescription},
    {DivDescription},
    {IntDescription},
    {OidDescription},
    {PatrDescription},
    {LtcDescription, NewWindow<TfwLTC>},
    {ADescription},
    {BDescription},
    {CDescription},
    {CapDescription},
    {GDescription, NewWindow<TfwG>},
    {HDescription, NewWindow<TfwH>},
    {KDescription, NewWindow<TfwK>},
    {W2Description, NewWindow<TfwW2>},
    {W2CDescription, NewWindow<TfwW2C>},
    {RDescription, NewWindow<TfwR>},
    {QDescription},
    {SDescription},
    {MsaDescription},
    {Fm5498Description},
    {EsaDescription},
    {MsaContributionDescription},
    {T98Description, NewWindow<TfwT98>},
    {T98CDescription, NewWindow<TfwT98C>},
    {T98EDescription},
    {T98TDescription, NewWindow<TfwT98T>},
    {Fm3921Description, NewWindow<Tfw3921>},
    {Fm3922Description, NewWindow<Tfw3922>},
    {W2GDescription, NewWindow<TfwW2G>},
};

} // namespace

std::span<const TRegisteredForm> FormDescriptions()
{
    return kFormDescriptions;
}

const TFormDescription* FormDescriptionOfRow(int row)
{
    // Searches in table order, so if two forms shared a row the first would be found.
    for (const TRegisteredForm& form : kFormDescriptions)
        if (form.Description().Identity.Row == row)
            return &form.Description();
    return nullptr;
}

TFormWindowType FormWindowTypeOf(const TFormDescription& description)
{
    // Works on a copy and overwrites its Row, so the identity's row counts whatever the
    // description's Window holds.
    TFormWindowType type = description.Window;
    type.Row = description.Identity.Row;
    return type;
}

void RegisterFormWindowClasses()
{
    // Static libraries keep no self-registering objects, so the forms are listed here.
    for (const TRegisteredForm& form : kFormDescriptions) {
        const TFormDescription& description = form.Description();
        const auto newWindow = form.NewWindow;
        // The factory runs later, when a window is opened. It copies the function pointer but
        // refers to the description, which must therefore last as long as the registration.
        RegisterFormWindowClass(FormWindowTypeOf(description), [newWindow, &description]() -> TTaxChild* {
            return newWindow ? newWindow() : new TFormTemplate(description);
        });
    }
}
