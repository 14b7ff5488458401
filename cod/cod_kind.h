#pragma once
#include "core/kind/editor_kind.h"

namespace vr::cod {

// Indexes of the groups in the cash-on-delivery tables.
enum OptionGroup { Option0 = 0, Option2 = 1, Option4 = 2, Option5 = 3 };
enum CheckGroup { Check1 = 0, Check2 = 1, Check3 = 2, Check4 = 3, Check5 = 4 };

// The cash-on-delivery waybill's 40 fields, Text1(0) to Text1(39); every table of this kind names
// them so.
enum Field {
    RecipientPostalCode = 0,
    RecipientAddress1 = 1,
    RecipientAddress2 = 2,
    RecipientName = 3,
    RecipientPhone = 4,
    SenderPostalCode = 5,
    SenderAddress1 = 6,
    SenderAddress2 = 7,
    SenderName = 8,
    RemittanceAmount = 9,
    CollectionAmount = 10,
    TaxAmount = 11,
    DeliveryMonth = 12,
    DeliveryDay = 13,
    ItemName = 14,
    DeclaredValue = 15,
    TransferSymbol = 16,
    TransferCheckDigit = 17,
    TransferNumber = 18,
    BankCode = 19,
    BankName = 20,
    BranchCode = 21,
    BranchName = 22,
    AccountNumber = 23,
    AccountHolder = 24,
    SenderPhone = 25,
    AcceptanceYear = 26,
    AcceptanceMonth = 27,
    AcceptanceDay = 28,
    ScheduledMonth = 29,
    ScheduledDay = 30,
    AcceptanceOffice = 31,
    Fare = 32,
    CodCharge = 33,
    StampAmount = 34,
    AmountReceived = 35,
    Remark = 36,
    TrackingPart1 = 37,
    TrackingPart2 = 38,
    TrackingPart3 = 39,
    FieldCount = 40
};
// The cash-on-delivery editor: its identity, 40 fields, groups and amount rule.
const EditorKind& codKind();

} // namespace vr::cod
