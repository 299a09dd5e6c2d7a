#pragma once
// Only one plug-in instance may run on a machine: a named global mutex "Global\N58237:0" is
// created at construction, and the instance that created it (rather than finding it) may run.
class CSingleInstanceMutex {
 public:
  CSingleInstanceMutex();
  ~CSingleInstanceMutex();
  CSingleInstanceMutex(const CSingleInstanceMutex&) = delete;
  CSingleInstanceMutex& operator=(const CSingleInstanceMutex&) = delete;

  bool CreatedByThisInstance() const { return m_created; }
  void Close();

 private:
  void* m_handle = nullptr;
  bool m_created = false;
};
