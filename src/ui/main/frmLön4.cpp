#include "ui/main/frmLön4.h"

#include "startup/Program.h"
#include "startup/Start.h"

namespace lönvimra {

FrmLön4::FrmLön4(Program& p) : Formulär(p, deklaration()) {}

void FrmLön4::Form_Load() { Startsekvens(program()); }
void FrmLön4::Form_QueryUnload() { mnuAvsluta_Click(); }
void FrmLön4::optPlats_Click(int) {}
void FrmLön4::cboAV_Click() {}
void FrmLön4::cboAtt_Click() {}
void FrmLön4::chkResult_Click() {}
void FrmLön4::UpDownSkatt_Change() {}
void FrmLön4::cmdSparaÖvertid_Click() {}
void FrmLön4::mnuÖvertid_Click() {}
void FrmLön4::mnuStatistik_Click() {}
void FrmLön4::mnuSkrivUt_Click() {}
void FrmLön4::mnuAvsluta_Click() { program().avsluta(); }

}  // namespace lönvimra
