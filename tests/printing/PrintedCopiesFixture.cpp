// The copy rows the print-dialog tests hand the dialogs, form by form, as
// each form's description hands them in the program. The four landed forms'
// rows stand in their descriptions too; a test of the forms holds the two
// together. The other forms' rows move into their descriptions as they land.
#include "PrintedCopiesFixture.h"

#include <QLatin1StringView>

namespace {
constexpr TImageCopy k1099MISCImages[] = {
    {TCopyBox::B, "Copy &B for Recipient", "MISB|", 1},
    {TCopyBox::BInstructions, nullptr, "MISI|"},
    {TCopyBox::C, "Copy &C for Payer", "MISC|"},
    {TCopyBox::One, "Copy &1 for State Tax Department", "MIS1|"},
    {TCopyBox::Two, "Copy &2 for Recipient's State Return", "MIS2|"},
    {TCopyBox::PressureSeal, nullptr, "MISI,MISB,LEGPSEAL|"},
    {TCopyBox::BInstructionsSuppressed, "COPY 2", "MIS2|", 0, 2330},
    {TCopyBox::PressureSealSuppressed, nullptr, "MISB,MIS2,LEGPSEALBL|"},
};
constexpr TImageCopy k1099DIVImages[] = {
    {TCopyBox::B, "Copy &B for Recipient", "DIVB|", 1},
    {TCopyBox::BInstructions, nullptr, "DIVI|"},
    {TCopyBox::C, "Copy &C for Payer", "DIVC|"},
    {TCopyBox::PressureSeal, nullptr, "DIVI,DIVB,LEGPSEAL|"},
};
constexpr TImageCopy k1099INTImages[] = {
    {TCopyBox::B, "Copy &B for Recipient", "INTB|", 1},
    {TCopyBox::BInstructions, nullptr, "INTI|"},
    {TCopyBox::C, "Copy &C for Payer", "INTC|"},
    {TCopyBox::PressureSeal, nullptr, "INTI,INTB,LTRPSEAL|"},
};
constexpr TImageCopy k1099KImages[] = {
    {TCopyBox::B, "Copy &B for Payee", "KB|", 1},
    {TCopyBox::BInstructions, nullptr, "KI|"},
    {TCopyBox::C, "Copy &C for Filer or State Copy", "KC|"},
    {TCopyBox::PressureSeal, nullptr, "KI,KB,LEGPSEAL|"},
};
constexpr TImageCopy k1099OIDImages[] = {
    {TCopyBox::B, "Copy &B for Recipient", "OIDB|", 1},
    {TCopyBox::BInstructions, nullptr, "OIDI|"},
    {TCopyBox::C, "Copy &C for Payer", "OIDC|"},
    {TCopyBox::PressureSeal, nullptr, "OIDI,OIDB,LTRPSEAL|"},
};
constexpr TImageCopy k1099PATRImages[] = {
    {TCopyBox::B, "Copy &B for Recipient", "PATB|", 1},
    {TCopyBox::BInstructions, nullptr, "PATI|"},
    {TCopyBox::C, "Copy &C for Payer", "PATC|"},
    {TCopyBox::PressureSeal, nullptr, "PATI,PATB,LTRPSEAL|"},
};
constexpr TImageCopy k1099AImages[] = {
    {TCopyBox::B, "Copy &B for Borrower", "AB|", 1},
    {TCopyBox::BInstructions, nullptr, "AI|"},
    {TCopyBox::C, "Copy &C for Lender", "AC|"},
    {TCopyBox::PressureSeal, nullptr, "AI,AB,LTRPSEAL|"},
};
constexpr TImageCopy k1099BImages[] = {
    {TCopyBox::B, "Copy &B for Recipient", "BB|", 1},
    {TCopyBox::BInstructions, nullptr, "BI|"},
    {TCopyBox::C, "Copy &C for Payer", "BC|"},
    {TCopyBox::PressureSeal, nullptr, "BI,BB,LEGPSEAL|"},
};
constexpr TImageCopy k1099CImages[] = {
    {TCopyBox::B, "Copy &B for Debtor", "CB|", 1},
    {TCopyBox::BInstructions, nullptr, "CI|"},
    {TCopyBox::C, "Copy &C for Creditor", "CC|"},
    {TCopyBox::PressureSeal, nullptr, "CI,CB,LTRPSEAL|"},
};
constexpr TImageCopy k1099CAPImages[] = {
    {TCopyBox::B, "Copy &B for Shareholder", "CAPB|", 1},
    {TCopyBox::BInstructions, nullptr, "CAPI|"},
    {TCopyBox::C, "Copy &C for Corporation", "CAPC|"},
    {TCopyBox::PressureSeal, nullptr, "CAPI,CAPB,LTRPSEAL|"},
};
constexpr TImageCopy k1099GImages[] = {
    {TCopyBox::B, "Copy &B for Recipient", "GB|", 1},
    {TCopyBox::BInstructions, nullptr, "GI|"},
    {TCopyBox::C, "Copy &C for Payer", "GC|"},
    {TCopyBox::PressureSeal, nullptr, "GI,GB,LTRPSEAL|"},
};
constexpr TImageCopy k1099HImages[] = {
    {TCopyBox::B, "Copy &B for Recipient", "HB|", 1},
    {TCopyBox::BInstructions, nullptr, "HI|"},
    {TCopyBox::C, "Copy &C for Payer", "HC|"},
    {TCopyBox::PressureSeal, nullptr, "HI,HB,LTRPSEAL|"},
};
constexpr TImageCopy k1099SAImages[] = {
    {TCopyBox::B, "Copy &B for Recipient", "SAB|", 1},
    {TCopyBox::BInstructions, nullptr, "SAI|"},
    {TCopyBox::C, "Copy &C for Payer", "SAC|"},
    {TCopyBox::PressureSeal, nullptr, "SAI,SAB,LTRPSEAL|"},
};
constexpr TImageCopy k1099QImages[] = {
    {TCopyBox::B, "Copy &B for Recipient", "QB|", 1},
    {TCopyBox::BInstructions, nullptr, "QI|"},
    {TCopyBox::C, "Copy &C for Payer", "QC|"},
    {TCopyBox::PressureSeal, nullptr, "QI,QB,LTRPSEAL|"},
};
constexpr TImageCopy k1099SImages[] = {
    {TCopyBox::B, "Copy &B for Transferor", "SB|", 1},
    {TCopyBox::BInstructions, nullptr, "SI|"},
    {TCopyBox::C, "Copy &C for Filer", "SC|"},
    {TCopyBox::PressureSeal, nullptr, "SI,SB,LTRPSEAL|"},
};
constexpr TImageCopy k1098Images[] = {
    {TCopyBox::B, "Copy &B for Payer", "T98B|", 1},
    {TCopyBox::BInstructions, nullptr, "T98I|"},
    {TCopyBox::C, "Copy &C for Recipient", "T98C|"},
    {TCopyBox::PressureSeal, nullptr, "T98I,T98B,LTRPSEAL|"},
};
constexpr TImageCopy k1098EImages[] = {
    {TCopyBox::B, "Copy &B for Borrower", "T98EB|", 1},
    {TCopyBox::BInstructions, nullptr, "T98EI|"},
    {TCopyBox::C, "Copy &C for Recipient", "T98EC|"},
    {TCopyBox::PressureSeal, nullptr, "T98EI,T98EB,LTRPSEAL|"},
};
constexpr TImageCopy k1098TImages[] = {
    {TCopyBox::B, "Copy &B for Student", "T98TB|", 1},
    {TCopyBox::BInstructions, nullptr, "T98TI|"},
    {TCopyBox::C, "Copy &C for Filer", "T98TC|"},
    {TCopyBox::PressureSeal, nullptr, "T98TIPS,T98TB,LTRPSEAL|"},
};
constexpr TImageCopy k3922Images[] = {
    {TCopyBox::B, "Copy &B for Employee", "3922B|", 1},
    {TCopyBox::BInstructions, nullptr, "3922I|"},
    {TCopyBox::C, "Copy &C for Corporation", "3922C|"},
    {TCopyBox::PressureSeal, nullptr, "3922I,3922B,LTRPSEAL|"},
};
constexpr TImageCopy k5498Images[] = {
    {TCopyBox::B, "Copy &B for Participant", "5498B|", 1},
    {TCopyBox::BInstructions, nullptr, "5498I|"},
    {TCopyBox::C, "Copy &C for Trustee", "5498C|"},
    {TCopyBox::PressureSeal, nullptr, "5498I,5498B,LEGPSEAL|"},
};
constexpr TImageCopy k5498ESAImages[] = {
    {TCopyBox::B, "Copy &B for Beneficiary", "5498ESAB|", 1},
    {TCopyBox::BInstructions, nullptr, "5498ESAI|"},
    {TCopyBox::C, "Copy &C for Trustee", "5498ESAC|"},
    {TCopyBox::PressureSeal, nullptr, "5498ESAI,5498ESAB,LTRPSEAL|"},
};
constexpr TImageCopy k5498SAImages[] = {
    {TCopyBox::B, "Copy &B for Participant", "5498SAB|", 1},
    {TCopyBox::BInstructions, nullptr, "5498SAI|"},
    {TCopyBox::C, "Copy &C for Trustee", "5498SAC|"},
    {TCopyBox::PressureSeal, nullptr, "5498SAI,5498SAB,LTRPSEAL|"},
};
constexpr TImageCopy k1099LTCImages[] = {
    {TCopyBox::B, "Copy &B for Policyholder", "LTCB|", 1},
    {TCopyBox::BInstructions, nullptr, "LTCBI|"},
    {TCopyBox::C, "Copy &C for Insured", "LTCC|"},
    {TCopyBox::CInstructions, nullptr, "LTCCI|"},
    {TCopyBox::D, "Copy &D for Payer", "LTCD|"},
    {TCopyBox::PressureSeal, nullptr, "LTCBI,LTCB,LTRPSEAL|"},
    {TCopyBox::PressureSealSecondAddressee, nullptr, "LTCCI,LTCC,LTRPSEALI|"},
};
constexpr TImageCopy k1099RImages[] = {
    {TCopyBox::B, "Copy &B for Recipient's Federal Return", "RB|"},
    {TCopyBox::BInstructions, nullptr, "RBI|"},
    {TCopyBox::C, "Copy &C for Recipient", "RC|"},
    {TCopyBox::CInstructions, nullptr, "RCI|"},
    {TCopyBox::D, "Copy &D for Payer", "RD|"},
    {TCopyBox::One, "Copy &1 for State, City, or Local Tax Department", "R1|"},
    {TCopyBox::Two, "Copy &2 to be filed with State, City or Local Tax Department", "R2|"},
    {TCopyBox::FourUp, "&4-UP (Copies B-C-2-2)", "R4UP2,R4UP2,R4UPC,R4UPB|", 1},
    {TCopyBox::PressureSeal, nullptr, "R4UPC,R4UPB,R4UP2,R4UP2,RPSEAL|"},
};
constexpr TImageCopy k1098CImages[] = {
    {TCopyBox::B, "Copy &B for Donor's Federal Return", "T98CB|"},
    {TCopyBox::C, "Copy &C for Donor's Records", "T98CC|", 1},
    {TCopyBox::CInstructions, nullptr, "T98CI|"},
    {TCopyBox::D, "Copy &D for Donee", "T98CD|"},
    {TCopyBox::PressureSeal, nullptr, "T98CI,T98CB,LEGPSEAL|"},
};
constexpr TImageCopy k3921Images[] = {
    {TCopyBox::B, "Copy &B for Employee", "3921B|", 1},
    {TCopyBox::BInstructions, nullptr, "3921I|"},
    {TCopyBox::C, "Copy &C for Corporation", "3921C|"},
    {TCopyBox::D, "Copy &D for Transferor", "3921D|"},
    {TCopyBox::PressureSeal, nullptr, "3921I,3921B,LTRPSEAL|"},
};
constexpr TImageCopy kW2Images[] = {
    {TCopyBox::A, "Copy &A W-2 for SSA", nullptr},
    {TCopyBox::B, "Copy &B for Employee's Federal Return", "W2B,W2BBOT|"},
    {TCopyBox::BInstructions, nullptr, "W2BI|"},
    {TCopyBox::C, "Copy &C for Employee's records", "W2C,W2CBOT|"},
    {TCopyBox::CInstructions, nullptr, "W2CI|"},
    {TCopyBox::D, "Copy &D for Employer's records", "W2D,W2DBOT|"},
    {TCopyBox::One, "Copy &1 for State, City, or Local Tax Department", "W21,W21BOT|"},
    {TCopyBox::Two, "Copy &2 for Employee's State, City or Local Return", "W22,W22BOT|"},
    {TCopyBox::FourUp, "&4-UP (Copies B-C-2-2)", "W24UPB,W24UP2,W24UPC,W24UP2|", 1},
    {TCopyBox::Summary, "&Summary W-3", nullptr},
    {TCopyBox::PressureSeal, nullptr, "W24UPC,W24UPB,W24UP2,W24UP2,W2PSEAL|"},
};
constexpr TImageCopy kW2CImages[] = {
    {TCopyBox::A, "Copy &A W-2c for SSA", "W2CATOPM,W2CA,W2CABOTM|"},
    {TCopyBox::B, "Copy &B for Employee's Federal Return", "W2CTOP,W2CBODY,W2CBBOTM|"},
    // No W-2c copy is one PDF per employee.
    {TCopyBox::C, "Copy &C for Employee's records", "W2CTOP,W2CBODY,W2CCBOTM|"},
    {TCopyBox::D, "Copy &D for Employer's records", "W2CTOP,W2CBODY,W2CDBOTM|"},
    {TCopyBox::One, "Copy &1 for State, City, or Local Tax Department", "W2CTOP,W2CBODY,W2C1BOTM|"},
    {TCopyBox::Two, "Copy &2 for Employee's State, City or Local Return", "W2CTOP,W2CBODY,W2C2BOTM|"},
    {TCopyBox::Summary, "&Summary W-3c", "W3C|"},
};
constexpr TImageCopy kW2GImages[] = {
    {TCopyBox::A, "Copy &A W-2G for IRS", "W2GA|"},
    {TCopyBox::B, "Copy &B for Winner's Federal Return", "W2GB|"},
    {TCopyBox::C, "Copy &C for Winner's records", "W2GC|"},
    {TCopyBox::CInstructions, nullptr, "W2GI|"},
    {TCopyBox::D, "Copy &D for Payer", "W2GD|"},
    {TCopyBox::One, "Copy &1 for State Tax Department", "W2G1|"},
    {TCopyBox::Two, "Copy &2 for Winner's State Return", "W2G2|"},
    {TCopyBox::FourUp, "Copy B-C-2 C&ombination", "W2GB,W2GC,W2G2|", 1},
    {TCopyBox::PressureSeal, nullptr, "W2G4UPB,W2G4UPC,W2G4UP2,W2G4UP2,W2G4UPI,W2GPSEAL|"},
};
constexpr TOverlayCopy k1099MISCOverlays[] = {
    {TCopyBox::B, "Copy &B for Recipient", "MISB.OVR"},
    {TCopyBox::BInstructions, nullptr, "MISBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "MISC.OVR"},
    {TCopyBox::One, "Copy &1 for State Tax Department", "MIS1.OVR"},
    {TCopyBox::Two, "Copy &2 for Recipient's State Return", "MIS2.OVR"},
};
constexpr TOverlayCopy k1099DIVOverlays[] = {
    {TCopyBox::B, "Copy &B for Recipient", "DIVB.OVR"},
    {TCopyBox::BInstructions, nullptr, "DIVBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "DIVC.OVR"},
};
constexpr TOverlayCopy k1099INTOverlays[] = {
    {TCopyBox::B, "Copy &B for Recipient", "INTB.OVR"},
    {TCopyBox::BInstructions, nullptr, "INTBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "INTC.OVR"},
};
constexpr TOverlayCopy k1099KOverlays[] = {
    {TCopyBox::B, "Copy &B for Payee", "KB.OVR"},
    {TCopyBox::BInstructions, nullptr, "KBI.OVR"},
    {TCopyBox::C, "Copy &C for Filer or State Copy", "KC.OVR"},
};
constexpr TOverlayCopy k1099OIDOverlays[] = {
    {TCopyBox::B, "Copy &B for Recipient", "OIDB.OVR"},
    {TCopyBox::BInstructions, nullptr, "OIDBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "OIDC.OVR"},
};
constexpr TOverlayCopy k1099PATROverlays[] = {
    {TCopyBox::B, "Copy &B for Recipient", "PATB.OVR"},
    {TCopyBox::BInstructions, nullptr, "PATBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "PATC.OVR"},
};
constexpr TOverlayCopy k1099AOverlays[] = {
    {TCopyBox::B, "Copy &B for Borrower", "AB.OVR"},
    {TCopyBox::BInstructions, nullptr, "ABI.OVR"},
    {TCopyBox::C, "Copy &C for Lender", "AC.OVR"},
};
constexpr TOverlayCopy k1099BOverlays[] = {
    {TCopyBox::B, "Copy &B for Recipient", "BB.OVR"},
    {TCopyBox::BInstructions, nullptr, "BBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "BC.OVR"},
};
constexpr TOverlayCopy k1099COverlays[] = {
    {TCopyBox::B, "Copy &B for Debtor", "CB.OVR"},
    {TCopyBox::BInstructions, nullptr, "CBI.OVR"},
    {TCopyBox::C, "Copy &C for Creditor", "CC.OVR"},
};
constexpr TOverlayCopy k1099CAPOverlays[] = {
    {TCopyBox::B, "Copy &B for Shareholder", "CAPB.OVR"},
    {TCopyBox::BInstructions, nullptr, "CAPBI.OVR"},
    {TCopyBox::C, "Copy &C for Corporation", "CAPC.OVR"},
};
constexpr TOverlayCopy k1099GOverlays[] = {
    {TCopyBox::B, "Copy &B for Recipient", "GB.OVR"},
    {TCopyBox::BInstructions, nullptr, "GBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "GC.OVR"},
};
constexpr TOverlayCopy k1099HOverlays[] = {
    {TCopyBox::B, "Copy &B for Recipient", "HB.OVR"},
    {TCopyBox::BInstructions, nullptr, "HBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "HC.OVR"},
};
constexpr TOverlayCopy k1099LTCOverlays[] = {
    {TCopyBox::B, "Copy &B for Policyholder", "LTCB.OVR"},
    {TCopyBox::BInstructions, nullptr, "LTCBI.OVR"},
    {TCopyBox::C, "Copy &C for Insured", "LTCC.OVR"},
    {TCopyBox::D, "Copy &D for Payer", "LTCD.OVR"},
};
constexpr TOverlayCopy k1099SAOverlays[] = {
    {TCopyBox::B, "Copy &B for Recipient", "SAB.OVR"},
    {TCopyBox::BInstructions, nullptr, "SABI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "SAC.OVR"},
};
constexpr TOverlayCopy k1099QOverlays[] = {
    {TCopyBox::B, "Copy &B for Recipient", "QB.OVR"},
    {TCopyBox::BInstructions, nullptr, "QBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "QC.OVR"},
};
constexpr TOverlayCopy k1099ROverlays[] = {
    {TCopyBox::B, "Copy &B for Recipient's Federal Return", "RB.OVR"},
    {TCopyBox::C, "Copy &C for Recipient", "RC.OVR"},
    {TCopyBox::D, "Copy &D for Payer", "RD.OVR"},
    {TCopyBox::One, "Copy &1 for State, City, or Local Tax Department", "R1.OVR"},
    {TCopyBox::Two, "Copy &2 to be filed with State, City or Local Tax Department", "R2.OVR"},
    {TCopyBox::FourUp, "&4-UP (Copies B-C-2-2)", "R4UP.OVR"},
};
constexpr TOverlayCopy k1099SOverlays[] = {
    {TCopyBox::B, "Copy &B for Transferor", "SB.OVR"},
    {TCopyBox::BInstructions, nullptr, "SBI.OVR"},
    {TCopyBox::C, "Copy &C for Filer", "SC.OVR"},
};
constexpr TOverlayCopy k1098Overlays[] = {
    {TCopyBox::B, "Copy &B for Payer", "1098B.OVR"},
    {TCopyBox::BInstructions, nullptr, "1098BI.OVR"},
    {TCopyBox::C, "Copy &C for Recipient", "1098C.OVR"},
};
constexpr TOverlayCopy k1098COverlays[] = {
    {TCopyBox::B, "Copy &B for Donor's Federal Return", "1098CB.OVR"},
    {TCopyBox::CInstructions, nullptr, "1098CCI.OVR"},
    {TCopyBox::C, "Copy &C for Donor", "1098CC.OVR"},
    {TCopyBox::D, "Copy &D for Donee", "1098CD.OVR"},
};
constexpr TOverlayCopy k1098EOverlays[] = {
    {TCopyBox::B, "Copy &B for Borrower", "1098EB.OVR"},
    {TCopyBox::BInstructions, nullptr, "1098EBI.OVR"},
    {TCopyBox::C, "Copy &C for Recipient", "1098EC.OVR"},
};
constexpr TOverlayCopy k1098TOverlays[] = {
    {TCopyBox::B, "Copy &B for Student", "1098TB.OVR"},
    {TCopyBox::BInstructions, nullptr, "1098TBI.OVR"},
    {TCopyBox::C, "Copy &C for Filer", "1098TC.OVR"},
};
constexpr TOverlayCopy k3921Overlays[] = {
    {TCopyBox::B, "Copy &B for Employee", "3921B.OVR"},
    {TCopyBox::BInstructions, nullptr, "3921BI.OVR"},
    {TCopyBox::C, "Copy &C for Corporation", "3921C.OVR"},
    {TCopyBox::D, "Copy &D for Transferor", "3921D.OVR"},
};
constexpr TOverlayCopy k3922Overlays[] = {
    {TCopyBox::B, "Copy &B for Employee", "3922B.OVR"},
    {TCopyBox::BInstructions, nullptr, "3922BI.OVR"},
    {TCopyBox::C, "Copy &C for Corporation", "3922C.OVR"},
};
constexpr TOverlayCopy k5498Overlays[] = {
    {TCopyBox::B, "Copy &B for Participant", "5498B.OVR"},
    {TCopyBox::BInstructions, nullptr, "5498BI.OVR"},
    {TCopyBox::C, "Copy &C for Trustee", "5498C.OVR"},
};
constexpr TOverlayCopy k5498ESAOverlays[] = {
    {TCopyBox::B, "Copy &B for Beneficiary", "5498EB.OVR"},
    {TCopyBox::BInstructions, nullptr, "5498EBI.OVR"},
    {TCopyBox::C, "Copy &C for Trustee", "5498EC.OVR"},
};
constexpr TOverlayCopy k5498SAOverlays[] = {
    {TCopyBox::B, "Copy &B for Participant", "5498SB.OVR"},
    {TCopyBox::BInstructions, nullptr, "5498SBI.OVR"},
    {TCopyBox::C, "Copy &C for Trustee", "5498SC.OVR"},
};
constexpr TOverlayCopy kW2Overlays[] = {
    {TCopyBox::A, "Copy &A W-2 for SSA", nullptr},
    {TCopyBox::B, "Copy &B for Employee's Federal Return", "W2B.OVR"},
    {TCopyBox::C, "Copy &C for Employee's records", "W2C.OVR"},
    {TCopyBox::D, "Copy &D for Employer's records", "W2D.OVR"},
    {TCopyBox::One, "Copy &1 for State, City, or Local Tax Department", "W21.OVR"},
    {TCopyBox::Two, "Copy &2 for Employee's State, City or Local Return", "W22.OVR"},
    {TCopyBox::FourUp, "&4-UP (Copies B-C-2-2)", "W24UP.OVR"},
    {TCopyBox::Summary, "&Summary W-3", nullptr},
};
constexpr TOverlayCopy kW2GOverlays[] = {
    {TCopyBox::A, "Copy &A W-2G for IRS", "W2GA.OVR"},
    {TCopyBox::B, "Copy &B for Winner's Federal Return", "W2GB.OVR"},
    {TCopyBox::CInstructions, nullptr, "W2GCI.OVR"},
    {TCopyBox::C, "Copy &C for Winner's records", "W2GC.OVR"},
    {TCopyBox::D, "Copy &D for Payer", "W2GD.OVR"},
    {TCopyBox::One, "Copy &1 for State Tax Department", "W2G1.OVR"},
    {TCopyBox::Two, "Copy &2 for Winner's State Return", "W2G2.OVR"},
};

struct TFormCopies {
    const char* Form;
    TPrintedCopies Copies;
};

const TFormCopies kFormCopies[] = {
    {"1099-MISC", {k1099MISCImages, k1099MISCOverlays}},
    {"1099-DIV", {k1099DIVImages, k1099DIVOverlays}},
    {"1099-INT", {k1099INTImages, k1099INTOverlays}},
    {"1099-K", {k1099KImages, k1099KOverlays}},
    {"1099-OID", {k1099OIDImages, k1099OIDOverlays}},
    {"1099-PATR", {k1099PATRImages, k1099PATROverlays}},
    {"1099-A", {k1099AImages, k1099AOverlays}},
    {"1099-B", {k1099BImages, k1099BOverlays}},
    {"1099-C", {k1099CImages, k1099COverlays}},
    {"1099-CAP", {k1099CAPImages, k1099CAPOverlays}},
    {"1099-G", {k1099GImages, k1099GOverlays}},
    {"1099-H", {k1099HImages, k1099HOverlays}},
    {"1099-SA", {k1099SAImages, k1099SAOverlays}},
    {"1099-Q", {k1099QImages, k1099QOverlays}},
    {"1099-S", {k1099SImages, k1099SOverlays}},
    {"1098", {k1098Images, k1098Overlays}},
    {"1098-E", {k1098EImages, k1098EOverlays}},
    {"1098-T", {k1098TImages, k1098TOverlays}},
    {"3922", {k3922Images, k3922Overlays}},
    {"5498", {k5498Images, k5498Overlays}},
    {"5498-ESA", {k5498ESAImages, k5498ESAOverlays}},
    {"5498-SA", {k5498SAImages, k5498SAOverlays}},
    {"1099-LTC", {k1099LTCImages, k1099LTCOverlays}},
    {"1099-R", {.Images = k1099RImages, .Overlays = k1099ROverlays, .FourUpAlone = true, .FourUpOverlayOnly = true}},
    {"1098-C", {k1098CImages, k1098COverlays}},
    {"3921", {k3921Images, k3921Overlays}},
    {"W-2", {.Images = kW2Images, .Overlays = kW2Overlays, .FourUpAlone = true}},
    {"W-2C", {kW2CImages, {}}},
    {"W-2G", {.Images = kW2GImages, .Overlays = kW2GOverlays, .FourUpLabel = "B-C-2 Combo", .FourUpAlone = true}},
};

} // namespace

TPrintedCopies TestPrintedCopies(const QString& formName)
{
    for (const TFormCopies& form : kFormCopies)
        if (formName == QLatin1StringView(form.Form))
            return form.Copies;
    return {};
}
