#pragma once
#include "core/kind/editor_kind.h"

namespace vr::ordinary {

// Indexes of the groups in the ordinary tables.
enum OptionGroup { Option2 = 0, Option3 = 1, Option4 = 2 };
enum CheckGroup { Check1 = 0 };

// The ordinary waybill's 41 fields, Text1(0) to Text1(40); every table of this kind names them so.
enum Field {
    RecipientPostalCode = 0,
    RecipientAddress1 = 1,
    RecipientAddress2 = 2,
    RecipientAddress3 = 3,
    RecipientName = 4,
    RecipientPhone = 5,
    SenderPostalCode = 6,
    SenderAddress1 = 7,
    SenderAddress2 = 8,
    SenderAddress3 = 9,
    SenderName = 10,
    SenderPhone = 11,
    DeliveryMonth = 12,
    DeliveryDay = 13,
    AcceptanceYear = 14, // two digits
    AcceptanceMonth = 15,
    AcceptanceDay = 16,
    ScheduledDeliveryMonth = 17,
    ScheduledDeliveryDay = 18,
    Size = 19,
    ItemName = 20, // the two characters "\n" split it into printed lines
    Remark = 21,
    Postage = 22,
    PackingCharge = 23,
    OtherCharges = 24,
    AmountReceived = 25,
    NoteLine1 = 26, // the white strip under the form
    NoteLine2 = 27,
    NoteLine3 = 28,
    RightNoteLine1 = 29, // never shown; filled from files and printed
    RightNoteLine2 = 30,
    RightNoteLine3 = 31,
    SameDestinationNumber1 = 32,
    SameDestinationNumber2 = 33,
    SameDestinationNumber3 = 34,
    AbsenceHoldDays = 35,
    ParcelNumber = 36,
    ParcelCount = 37,
    DeclaredValue = 38,
    AcceptanceOffice = 39,
    WeightKg = 40,
    FieldCount = 41
};

// The ordinary editor (普通連票): its identity, 41 fields, groups and on-screen form.
const EditorKind& ordinaryKind();

} // namespace vr::ordinary
