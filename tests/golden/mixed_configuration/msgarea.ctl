% this MsgArea.Ctl was created by ZENOR
% ---------------------------------------------------------------------------

  MsgArea Netmail                     
    ACS   SysOp                       
    Desc  The IMAIL NetMail Area for First Record BBS
    Style *.MSG Net Pvt               
    Path  C:\IMAIL\NET1
  End MsgArea                         


  MsgArea Netmail                     
    ACS   SysOp                       
    Desc  The IMAIL NetMail Area for A system name that fills 37 b
    Style *.MSG Net Pvt               
    Path  NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN
  End MsgArea                         


MsgDivisionBegin FIDO Normal fido FidoNet 
 MsgArea SYSOP
   ACS                               1
         Override MESSAGE MSG_ENTER  65535
         Override MESSAGE MSG_REPLY  65535
         Override MESSAGE MSG_UPLOAD 65535
   Tag   FIDO.SYSOP
   Desc  Sysops (dt) only
   Style Squish Echo  Pub     ReadOnly  HighBit  
   Path  C:\MAX\MSG\SYSOP
   Origin 2:2448/9999.0 2:2448/9999.1 Origin of the sysops
   Renum Max   65535
   Renum Days  255
 End Area
 MsgArea READERS
   ACS                               65535/8
   Tag   FIDO.READERS
   Desc  Readers (DT)                                                
   Style *.MSG  Echo  Pub    
   Path  C:\MAX\MSG\READERS
   Origin 65535:65535/65535.65535 65535:65535/65535.65535 
   Renum Max   0
   Renum Days  0
 End Area
 MsgArea LOCAL
   ACS                               50
   Tag   FIDO.LOCAL
   Desc  Readers (DT)                                               X
   Style *.MSG  Local Pub Pvt
   Path  
   Renum Max   0
   Renum Days  0
 End Area
 MsgArea LOCSQ
   ACS                               10
   Tag   FIDO.LOCSQ
   Desc  Area FIDO.LOCSQ
   Style Squish Local Pub Pvt
   Path  C:\MSG\1
   Renum Max   100
   Renum Days  7
 End Area
 MsgArea NETMSG
   ACS                               10
   Tag   FIDO.NETMSG
   Desc  Area FIDO.NETMSG
   Style *.MSG  Net   Pvt    
   Path  C:\MSG\1
   Renum Max   100
   Renum Days  7
 End Area
 MsgArea NETSQ
   ACS                               10
   Tag   FIDO.NETSQ
   Desc  Area FIDO.NETSQ
   Style Squish Net   Pvt    
   Path  C:\MSG\1
   Renum Max   100
   Renum Days  7
 End Area
MsgDivisionEnd


MsgDivisionBegin   
 MsgDivisionBegin ORPHAN
  MsgArea AREA
    ACS                               10
    Tag   ORPHAN.AREA
    Desc  Area ORPHAN.AREA
    Style Squish Local Pub Pvt
    Path  C:\MSG\3
    Renum Max   100
    Renum Days  7
  End Area
 MsgDivisionEnd
MsgDivisionEnd

MsgDivisionBegin ZNET Normal znet ZyXEL     
 MsgArea ZNET_GER_TECH
   ACS                               10
   Tag   ZNET.GER.TECH
   Desc  Area ZNET.GER.TECH
   Style Squish Echo  Pub    
   Path  C:\MSG\4
   Origin 2:2448/9999.0 2:2448/9999.0 
   Renum Max   100
   Renum Days  7
 End Area
 MsgArea ZNET_FAX
   ACS                               10
   Tag   ZNET.FAX
   Desc  Area ZNET.FAX
   Style Squish Local Pub Pvt
   Path  C:\MSG\4
   Renum Max   100
   Renum Days  7
 End Area
MsgDivisionEnd

MsgDivisionBegin A-TEAM Normal team Board - 
 MsgArea NEWS
   ACS                               10
   Tag   A-TEAM.NEWS
   Desc  Area A-TEAM.NEWS
   Style Squish Echo  Pub    
   Path  C:\MSG\5
   Origin 2:2448/9999.0 2:2448/9999.0 
   Renum Max   100
   Renum Days  7
 End Area
MsgDivisionEnd

MsgDivisionBegin NET Normal net Hello! all! 
 MsgDivisionBegin GER
  MsgArea TALK
    ACS                               10
    Tag   NET.GER.TALK
    Desc  Area NET.GER.TALK
    Style Squish Echo  Pub    
    Path  C:\MSG\6
    Origin 2:2448/9999.0 2:2448/9999.0 
    Renum Max   100
    Renum Days  7
  End Area
  MsgArea CHAT
    ACS                               10
    Tag   NET.GER.CHAT
    Desc  Area NET.GER.CHAT
    Style Squish Echo  Pub    
    Path  C:\MSG\6
    Origin 2:2448/9999.0 2:2448/9999.0 
    Renum Max   100
    Renum Days  7
  End Area
 MsgDivisionEnd
MsgDivisionEnd

MsgDivisionBegin LAST Normal last Board 
 MsgDivisionBegin A
  MsgDivisionBegin B
   MsgDivisionBegin C
    MsgArea D
      ACS                               10
      Tag   LAST.A.B.C.D
      Desc  Area LAST.A.B.C.D
      Style Squish Echo  Pub    
      Path  C:\MSG\7
      Origin 2:2448/9999.0 2:2448/9999.0 
      Renum Max   100
      Renum Days  7
    End Area
   MsgDivisionEnd
  MsgDivisionEnd
 MsgDivisionEnd
 MsgArea X
   ACS                               10
   Tag   LAST.X
   Desc  Area LAST.X
   Style Squish Echo  Pub    
   Path  C:\MSG\7
   Origin 2:2448/9999.0 2:2448/9999.0 
   Renum Max   100
   Renum Days  7
 End Area
 MsgDivisionBegin 1
  MsgDivisionBegin 2
   MsgDivisionBegin 3
    MsgDivisionBegin 4
     MsgDivisionBegin 5
      MsgArea 6
        ACS                               10
        Tag   LAST.1.2.3.4.5.6.7.8
        Desc  Area LAST.1.2.3.4.5.6.7.8
        Style Squish Echo  Pub    
        Path  C:\MSG\7
        Origin 2:2448/9999.0 2:2448/9999.0 
        Renum Max   100
        Renum Days  7
      End Area
     MsgDivisionEnd
    MsgDivisionEnd
   MsgDivisionEnd
  MsgDivisionEnd
 MsgDivisionEnd
MsgDivisionEnd
