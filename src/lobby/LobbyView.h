// LobbyView: what the lobby's handlers ask of the lobby screen. CLobyDlg
// implements it; tests record the calls.
#pragma once

namespace zembla {

class LobbyView {
  public:
    // My record changed: the grade, record and points texts are drawn again.
    virtual void refreshMyRecord() = 0;

  protected:
    ~LobbyView() = default;
};

}  // namespace zembla
