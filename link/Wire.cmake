# The SysEx wire layer: protocol codec, MIDI-out scheduler, sessions and receiver.
teska_add_sources(teska_link
  RemoteResult.cpp
  SevenBit.cpp
  SysExProtocol.cpp
  ProgramBankMap.cpp
  TimedMIDIEventQueue.cpp
  MIDIOut.cpp
  ProgressWithUI.cpp
  Transfer.cpp
  TransferSession.cpp
  ReceiveAssembler.cpp
  LinkState.cpp
  SysExReceiver.cpp
  NotifyReceiver.cpp
  RemoteMIDIImpl.cpp
  RemoteMIDIConnect.cpp
)
target_link_libraries(teska_link PUBLIC teska_platform)
