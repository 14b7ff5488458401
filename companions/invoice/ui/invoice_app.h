#pragma once

namespace vr::invoice {

// セイカル's window: one window per user, listening on the remote-key bus under its caption;
// started by an editor with "YuuPac", it takes up the waybill handed over in fromYP.sys.
int runInvoiceWindow(int argc, char** argv);

} // namespace vr::invoice
